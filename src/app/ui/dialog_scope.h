#pragma once
// A dialog made with new for one scope: the toolkit destroys it when the
// scope ends, on every way out of it, an exception included, so no hidden
// dialog stays behind.

#include <wx/toplevel.h>

#include <memory>

struct DestroyWindow {
    void operator()(wxTopLevelWindow* window) const noexcept
    {
        try {
            window->Destroy();  // once its pending events are served
        } catch (...) {
            delete window;  // not even that could be arranged: at once
        }
    }
};

template <class Dialog>
using DialogScope = std::unique_ptr<Dialog, DestroyWindow>;
