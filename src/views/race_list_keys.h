// The keys of a race list window: its caption, the order of its keys and
// the nodes of its tree (a node per year, the year's keys under it).
#pragma once

#include <string>
#include <vector>

#include "database/key_info.h"

// "特別登録" for special registrations (kind 1x), "年間スケジュール" for the
// schedule (4x), "レース一覧" for every other kind.
std::string RaceListCaption(int kind);

// The keys of a kind in the window's order: dates and months (levels 5 and
// 6) oldest first; the other levels by year, newest first, and within a
// year by racecourse, meeting, day and race.
std::vector<TKeyInfo> OrderRaceListKeys(std::vector<TKeyInfo> keys, int kind);

// One node of the tree, in the order the tree shows them.
struct TRaceListNode {
  std::string label;  // "2004年", or the key's text ("東京５回８日")
  int key = -1;       // index of the key, -1 for a year node
};

// A year node whenever the year changes, each followed by its keys.
std::vector<TRaceListNode> RaceListTree(const std::vector<TKeyInfo>& keys);
