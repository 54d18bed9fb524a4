#pragma once
// Tests only: a way into the website build at the moments another user
// could change its folder under it.

#include <wx/string.h>

#include <functional>

// `hook` is called with the path within the site of each folder the build
// makes, once made, and of each page and the stylesheet before it is
// written, so that a test can change the site's folder under the build;
// empty ends it.
void SetSiteBuildHookForTests(std::function<void(const wxString& relative)> hook);
