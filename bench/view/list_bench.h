#pragma once
// The project dialog's long lists, timed in the window:
//   window-zip-open    File > Open of a zip of N text members, until the New
//                      Project dialog shows with them listed
//   window-folder-add  a folder of N files chosen in the shown dialog's
//                      folder tree, "All" clicked, then "Add selected files
//                      to the project"
// Each line runs at 2,000 and 20,000 rows and prints
//   name rows/s-at-20,000 rows/s-at-2,000 ratio resident-MB
// where the ratio is the time per row at 20,000 over the time per row at
// 2,000: about 1 when the time grows as the rows, 10 when as their square.
// Given row counts, it prints a line per count instead (the folder's time
// split into listing, "All" and "Add").

#include <functional>
#include <string>
#include <vector>

class MyFrame;

struct ListTimes {
    double seconds = 0;
    std::vector<double> parts;
    long rows = 0;  // listed in the dialog's files list
};

ListTimes ZipOpenTimes(MyFrame& frame, int rows);
ListTimes FolderAddTimes(MyFrame& frame, int rows);

// Runs `run` at the given sizes, or at 2,000 and 20,000 rows for the line;
// false when a run listed other than its rows.
bool MeasureList(const std::string& name, const std::function<ListTimes(int rows)>& run, const std::vector<int>& sizes);
