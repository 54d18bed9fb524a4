#pragma once
// Members of the main window owned by the website subsystem.

struct WebsiteState {
};
