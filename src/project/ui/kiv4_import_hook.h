#pragma once
// Tests only: a way into a refused import as it takes back the file it wrote.

#include <functional>

// `hook` is called with "written" once the import's file has taken its
// name (before the project is read from it), with "remove" just before the
// import's own file is
// removed from its name, and with "put back" just before the file kept
// aside is renamed back to that name, so that a test can rename a file
// there in that moment. With `plainRenames` the renames work as on a file
// system whose renames take no flags (NFS). Empty ends it.
void SetImportPutBackHookForTests(std::function<void(const char* step)> hook, bool plainRenames = false);
