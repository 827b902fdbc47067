// Placing top-level windows once the window manager has mapped them (see window_placement.h).
#include "ui/window_placement.h"

#include <algorithm>
#include <memory>
#include <string>

#include <wx/display.h>

#include <X11/Xlib.h>

namespace {

// Moves the window manager may refuse before the window is left where it is.
constexpr int kMostMoves = 3;

struct Placement {
    std::function<wxRect()> where;
    int moves = 0;
    // The least size the program gave the window before it was shown.
    wxSize least;
    bool leastSizeKept = false;
};

// Whether a window manager manages the X screen (it owns the screen's WM_Sn selection). Without one
// nothing moves a new window, and every move is the program's or the user's own.
bool WindowManagerRunning() {
    static const bool running = [] {
        Display* display = XOpenDisplay(nullptr);
        // No X display: the toolkit's own backend places windows, as the manager would.
        if (display == nullptr) return true;
        const std::string selection = "WM_S" + std::to_string(DefaultScreen(display));
        const bool owned = XGetSelectionOwner(display, XInternAtom(display, selection.c_str(), False)) != None;
        XCloseDisplay(display);
        return owned;
    }();
    return running;
}

// The toolkit's flag that defers a top-level window's first show until the window manager has told
// the size of its frame (see MapAtGivenPosition).
struct FirstShow : wxTopLevelWindow {
    static constexpr bool wxTopLevelWindow::*deferred = &FirstShow::m_deferShow;
};

// Whether the toolkit knows the frame the window manager put around the window: until then the
// window's outer rectangle is only the inside one.
bool FrameKnown(const wxTopLevelWindow* window) {
    const auto& frame = window->m_decorSize;
    return frame.left != 0 || frame.right != 0 || frame.top != 0 || frame.bottom != 0;
}

// Whether the window has the size the toolkit maps it at before its own: a window whose first show
// waited for the frame's size is mapped at the size it was realised at, a client area of a pixel or
// two, and gets its own size only after the window manager has placed it. A dialog centred at that
// size would stand with its corner on its owner's centre once it grows.
bool AtPlaceholderSize(const wxTopLevelWindow* window) {
    constexpr int kPlaceholderSide = 2;
    const wxSize inside = window->GetClientSize();
    return inside.x <= kPlaceholderSide || inside.y <= kPlaceholderSide;
}

// Sets back the least size the program gave `window` (`least`, its outer size) where the toolkit has
// grown it by the frame. Learning the frame of a window that stood at its least size, the toolkit
// takes that least size for the inside's and adds the frame to it: a window saved at its least size
// would come back larger at every start.
void KeepLeastSize(wxTopLevelWindow* window, const wxSize& least) {
    const auto& frame = window->m_decorSize;
    const wxSize grown = least + wxSize(frame.left + frame.right, frame.top + frame.bottom);
    const wxSize now = window->GetMinSize();
    const wxSize kept(now.x == grown.x ? least.x : now.x, now.y == grown.y ? least.y : now.y);
    if (kept != now) window->SetMinSize(kept);
}

}  // namespace

wxRect MovedInto(const wxRect& rect, const wxRect& area) {
    wxRect moved = rect;
    moved.x = std::max(area.x, std::min(rect.x, area.GetRight() + 1 - rect.width));
    moved.y = std::max(area.y, std::min(rect.y, area.GetBottom() + 1 - rect.height));
    return moved;
}

wxRect CentredOn(const wxRect& owner, const wxSize& size, const wxRect& area) {
    return MovedInto(wxRect(owner.x + (owner.width - size.x) / 2, owner.y + (owner.height - size.y) / 2, size.x, size.y),
                     area);
}

wxRect WorkAreaAt(const wxRect& rect) {
    const int index = wxDisplay::GetFromPoint(wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2));
    return wxDisplay(index == wxNOT_FOUND ? 0u : static_cast<unsigned>(index)).GetClientArea();
}

void PlaceWhenShown(wxTopLevelWindow* window, std::function<wxRect()> where) {
    if (!WindowManagerRunning()) return;
    auto placement = std::make_shared<Placement>();
    placement->where = std::move(where);
    placement->least = window->GetMinSize();
    // The toolkit reports the manager's placement as a move of the window, and its framing as a
    // change of size; before it is shown, either is the program's own. Until the frame is known the
    // toolkit's rectangle is not the one on the screen, so nothing is judged before, nor while the
    // window has the toolkit's placeholder size. A manager that
    // honours the position reports no move: the first report once the frame is known ends the
    // placement then, as the window stands where it belongs, so a later move by the user stays.
    auto onChange = [window, placement](wxEvent& event) {
        event.Skip();
        if (placement->moves > kMostMoves || !window->IsShownOnScreen()) return;
        // Asked after the toolkit has taken the manager's report in, not inside it: by then the
        // toolkit may have learnt the real decorations, and an outer size read before would change
        // the inside of the window by the difference.
        window->CallAfter([window, placement] {
            if (placement->moves > kMostMoves || !FrameKnown(window) || AtPlaceholderSize(window)) return;
            if (!placement->leastSizeKept) {
                placement->leastSizeKept = true;
                KeepLeastSize(window, placement->least);
            }
            const wxRect wanted = placement->where();
            if (window->GetRect() == wanted) {
                placement->moves = kMostMoves + 1;
                return;
            }
            ++placement->moves;
            if (wanted.GetSize() == window->GetSize()) {
                window->Move(wanted.GetPosition());
            } else {
                window->SetSize(wanted);
            }
        });
    };
    window->Bind(wxEVT_MOVE, onChange);
    window->Bind(wxEVT_SIZE, onChange);
}

void MapAtGivenPosition(wxTopLevelWindow* window) {
    window->*FirstShow::deferred = false;
}

void CentreOnOwnerWhenShown(wxTopLevelWindow* window) {
    PlaceWhenShown(window, [window] {
        wxWindow* owner = window->GetParent() != nullptr ? wxGetTopLevelParent(window->GetParent()) : nullptr;
        const wxRect ownerRect = owner != nullptr ? owner->GetRect() : wxDisplay().GetClientArea();
        return CentredOn(ownerRect, window->GetSize(), WorkAreaAt(ownerRect));
    });
}
