/*
 * Plays the desktop's clipboard manager over an Xlib connection of its own. The constructor takes
 * the CLIPBOARD_MANAGER selection and then starts a thread, which alone uses the connection until
 * the destructor has joined it. That thread turns a SAVE_TARGETS request into a request for the
 * clipboard's text, and answers the program only when the reply to that has come. The stop flag
 * and the request counter are atomic and the kept text has a mutex, because two threads touch
 * them.
 */
#include "clipboard_manager.h"

#include <poll.h>

#include <optional>
#include <stdexcept>
#include <vector>

// Xlib's macros (None, Status, Bool ...) collide with other headers: it comes last.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace pylo::test {

namespace {

Display* D(void* display) { return static_cast<Display*>(display); }

Atom Intern(Display* display, const char* name) { return XInternAtom(display, name, False); }

// Tells the requestor of `request` that its conversion is done, into `property` (None: refused).
void Notify(Display* display, const XSelectionRequestEvent& request, Atom property)
{
    // The reply repeats the selection, target and time of the request, by which the requestor
    // matches it to what it asked for.
    XEvent reply{};
    reply.xselection.type = SelectionNotify;
    reply.xselection.requestor = request.requestor;
    reply.xselection.selection = request.selection;
    reply.xselection.target = request.target;
    reply.xselection.property = property;
    reply.xselection.time = request.time;
    // With no event mask the X server sends the event to the client that created the requestor
    // window, whichever events that client selected.
    XSendEvent(display, request.requestor, False, NoEventMask, &reply);
    XFlush(display);
}

}  // namespace

StandInClipboardManager::StandInClipboardManager(Answers answers) : m_answers(answers), m_display(XOpenDisplay(nullptr))
{
    if (m_display == nullptr) throw std::runtime_error("the clipboard manager cannot open the display");
    Display* const display = D(m_display);
    m_window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    const Atom manager = Intern(display, "CLIPBOARD_MANAGER");
    XSetSelectionOwner(display, manager, m_window, CurrentTime);
    // XSetSelectionOwner returns no verdict, so the owner is read back. The display is closed here
    // because the destructor does not run when a constructor throws.
    if (XGetSelectionOwner(display, manager) != m_window) {
        XCloseDisplay(display);
        throw std::runtime_error("another program owns CLIPBOARD_MANAGER");
    }
    XFlush(display);
    // Started last: the thread needs m_window, and from here on the connection is its own.
    m_thread = std::thread([this] { Serve(); });
}

StandInClipboardManager::~StandInClipboardManager()
{
    m_stop = true;
    // Joined before the display is closed, as Serve may still be using it.
    m_thread.join();
    XCloseDisplay(D(m_display));  // its selections go with its window
}

std::string StandInClipboardManager::Kept() const
{
    const std::lock_guard lock(m_mutex);
    return m_kept;
}

void StandInClipboardManager::Serve()
{
    Display* const display = D(m_display);
    const Atom manager = Intern(display, "CLIPBOARD_MANAGER");
    const Atom saveTargets = Intern(display, "SAVE_TARGETS");
    const Atom clipboard = Intern(display, "CLIPBOARD");
    const Atom targets = Intern(display, "TARGETS");
    const Atom utf8 = Intern(display, "UTF8_STRING");
    const Atom text = Intern(display, "TEXT");
    const Atom kept = Intern(display, "PYLO_KEPT");
    const Atom null = Intern(display, "NULL");
    // A copy, because the text arrives as a later event, when the one that carried the request has
    // been overwritten.
    std::optional<XSelectionRequestEvent> saving;  // the program waiting for the answer
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    while (!m_stop) {
        // Asked before poll: Xlib may already have read events into its own queue, and for those
        // the socket would not become readable again.
        if (XPending(display) == 0) {
            ::poll(&connection, 1, 50);  // the stop is looked at every 50 ms
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == SelectionRequest && event.xselectionrequest.selection == manager) {
            const XSelectionRequestEvent& request = event.xselectionrequest;
            // Counted before the mode is looked at, so that a manager that never answers still
            // shows that the request came.
            if (request.target == saveTargets) ++m_saveRequests;
            if (m_answers == Answers::Never) continue;
            if (request.target != saveTargets) {
                Notify(display, request, None);
                continue;
            }
            saving = request;
            // Asks the clipboard's owner to put its text into the PYLO_KEPT property of m_window.
            // The result comes as a SelectionNotify event, so the loop goes on serving meanwhile.
            XConvertSelection(display, clipboard, utf8, kept, m_window, CurrentTime);
            XFlush(display);
        } else if (event.type == SelectionNotify && event.xselection.selection == clipboard && saving) {
            // None means that no text was handed over: nothing is kept and the clipboard stays as
            // it is, but the waiting program still gets its answer below.
            if (event.xselection.property != None) {
                Atom type = 0;
                int format = 0;
                unsigned long items = 0, after = 0;
                unsigned char* data = nullptr;
                // The length counts 32-bit units, so 1 << 20 reads up to 4 MiB. True deletes the
                // property once it has been read to its end.
                if (XGetWindowProperty(display, m_window, kept, 0, 1 << 20, True, AnyPropertyType, &type, &format,
                                       &items, &after, &data) == Success &&
                    data != nullptr) {
                    const std::lock_guard lock(m_mutex);
                    m_kept.assign(reinterpret_cast<char*>(data), items);
                }
                if (data != nullptr) XFree(data);
                // Taken over before the program is told: it may exit on the answer, and a paste
                // must find an owner then.
                XSetSelectionOwner(display, clipboard, m_window, CurrentTime);
            }
            // Done: the answer to SAVE_TARGETS is an empty property of type NULL.
            const Atom property = saving->property != None ? saving->property : saving->target;
            XChangeProperty(display, saving->requestor, property, null, 32, PropModeReplace, nullptr, 0);
            Notify(display, *saving, property);
            saving.reset();
        } else if (event.type == SelectionRequest && event.xselectionrequest.selection == clipboard) {
            const XSelectionRequestEvent& request = event.xselectionrequest;
            // A requestor that names no property gets the data under the name of the target.
            const Atom property = request.property != None ? request.property : request.target;
            const std::string shown = Kept();
            if (request.target == targets) {
                // Xlib takes data of format 32 as an array of longs, also where a long has 64
                // bits; Atom is an unsigned long, so the vector fits as it is.
                const std::vector<Atom> offered = {targets, utf8, XA_STRING, text};
                XChangeProperty(display, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                                reinterpret_cast<const unsigned char*>(offered.data()),
                                static_cast<int>(offered.size()));
                Notify(display, request, property);
            } else if (request.target == utf8 || request.target == XA_STRING || request.target == text) {
                // TEXT leaves the encoding to the owner, so its data is labelled UTF8_STRING; the
                // other two targets keep the type that was asked for.
                XChangeProperty(display, request.requestor, property, request.target == text ? utf8 : request.target, 8,
                                PropModeReplace, reinterpret_cast<const unsigned char*>(shown.data()),
                                static_cast<int>(shown.size()));
                Notify(display, request, property);
            } else {
                Notify(display, request, None);
            }
        }
    }
}

}  // namespace pylo::test
