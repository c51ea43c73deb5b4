/*
 * Builds what the race list window shows around its keys: the caption chosen from the kind, the
 * keys in display order and the flat list of tree nodes with a year node ahead of each run of keys
 * sharing a year.
 */
#include "views/race_list_keys.h"

#include <algorithm>

#include "app/format_text.h"
#include "app/sjis.h"

std::string RaceListCaption(int kind) {
  // The tens digit of the kind picks the caption: kind 14 gives 1, special registrations.
  switch (kind / 10) {
    case 1: return SJ("特別登録");
    case 4: return SJ("年間スケジュール");
    default: return SJ("レース一覧");
  }
}

std::vector<TKeyInfo> OrderRaceListKeys(std::vector<TKeyInfo> keys, int kind) {
  // The units digit is the level: kind 15 gives level 5.
  const int level = kind % 10;
  if (level == 5 || level == 6) {
    std::stable_sort(keys.begin(), keys.end(), [](const TKeyInfo& a, const TKeyInfo& b) { return a < b; });
  } else {
    std::stable_sort(keys.begin(), keys.end(), [](const TKeyInfo& a, const TKeyInfo& b) {
      if (a.Year != b.Year) return a.Year > b.Year;
      return a.KeyNumber() < b.KeyNumber();
    });
  }
  return keys;
}

std::vector<TRaceListNode> RaceListTree(const std::vector<TKeyInfo>& keys) {
  std::vector<TRaceListNode> nodes;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    // A year node is added only when the year differs from the previous key's, so keys must arrive
    // grouped by year or a year shows twice.
    if (i == 0 || keys[i].Year != keys[i - 1].Year) nodes.push_back({Format("%d", keys[i].Year) + SJ("年"), -1});
    nodes.push_back({keys[i].Label(false), static_cast<int>(i)});
  }
  return nodes;
}
