// The process-wide objects, created in one order by both front ends at
// start and destroyed at the end; tests create them around each case.
#pragma once

// Creates the process-wide objects in their order (those that exist so far:
// _BabaList, _BaseList, _Level1 … _Level5, _JockeyList, _TrainerList, _CacheList, _OddsList). Each
// reads its own files when first used.
void CreateProcessObjects();

// Destroys them (the person lists first: jockeys, then trainers).
void DestroyProcessObjects();

// Ends them at the end of a short-lived process: the person lists are
// destroyed (they may write their diagnostic files), the rest, caches and
// tables, is left to the system, which takes a process's memory back at
// once. The sanitizer build destroys everything, so that its leak check
// sees every object freed.
void EndProcessObjectsAtExit();
