// The news files that final results made stale.
//
// Once the final results of a race day are stored, its quick news (special
// registrations "TK", body weights "WH", weather and going "WE", scratches
// "AV", jockey changes "JC", start-time changes "TC", course changes "CC",
// mining "DM") are no longer shown and their files go. The latest
// final-results date merged is kept on disk ("NEWS.CUT" in the data folder)
// before the race staging files that carried it are deleted, so a run
// stopped between the merge and the deletion of the news leaves the
// deletion to the next run instead of losing it.
#pragma once

// Keeps `date` (yyyymmdd) on disk when it is later than the date kept.
// False, reported, when it could not be written (the staging files then
// stay).
bool KeepFinalResultsDate(int date);

// The date kept, 0 when none.
int KeptFinalResultsDate();

// Deletes every news file whose name, read as a number, is at most the
// later of `date` and the date kept; then forgets the date kept.
void DeleteStaleNews(int date);
