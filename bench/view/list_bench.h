#pragma once
// The window's long lists, timed in the window:
//   window-zip-open    File > Open of a zip of N text members, until the New
//                      Project dialog shows with them listed
//   window-folder-add  a folder of N files chosen in the shown dialog's
//                      folder tree, "All" clicked, then "Add selected files
//                      to the project"
//   window-keywords    the KeyWords dialog over a vocabulary of N words:
//                      "All" and "Add by" Selection, then the ticked list's
//                      "All", "Remove by" frequency (half the words) and
//                      "Add by" frequency (them again), every ticked row
//                      selected
//   window-text-list   View > Text's Text View over a project of N texts
//                      (the first longer than a page of 20,000 characters,
//                      the others listed by name, never read), until the
//                      list of texts is laid out
// The project dialog's lines run at 2,000 and 20,000 rows, window-keywords
// at 14,000 and 140,000, window-text-list at 10,000 and 100,000, and print
//   name rows/s-at-large rows/s-at-small ratio resident-MB
// where the ratio is the time per row at the large size over the time per
// row at the small: about 1 when the time grows as the rows, 10 when as
// their square. Given row counts, it prints a line per count instead (the
// time split into its steps).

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
ListTimes KeywordsTimes(MyFrame& frame, int rows);
ListTimes TextListTimes(MyFrame& frame, int rows);

// Runs `run` at the given sizes, or at `small` and `large` rows for the
// line; false when a run listed other than its rows.
bool MeasureList(const std::string& name, const std::function<ListTimes(int rows)>& run, const std::vector<int>& sizes,
                 int small = 2000, int large = 20000);
