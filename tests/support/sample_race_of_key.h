// A sample-world race that carries the identity of a race key.
#pragma once

#include <string>

#include "sample/sample_world.h"

// A race with only its key, date, racecourse, meeting, day and race number
// set from `key` (YYYYMMDDJJKKNNRR); the caller fills in the rest.
sample::TRace SampleRaceOfKey(const std::string& key);
