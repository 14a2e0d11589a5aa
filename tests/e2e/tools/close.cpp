// close.cpp -- asks a window to close, as a window manager does when the
// player clicks its close button: a WM_PROTOCOLS message naming
// WM_DELETE_WINDOW, sent to the window itself. The end-to-end tests run
// without a window manager, and xdotool's windowclose destroys the window
// instead of asking.
//
//     sammy-close WINDOW
//
// WINDOW is the window's id (decimal or 0x hex), as xdotool and xwininfo
// print it. Exits 0 once the X server has taken the message, 1 when the
// display or the window is not there.
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>

namespace {

bool missingWindow = false;

int NoteError(Display*, XErrorEvent* error)
{
    if (error->error_code == BadWindow) missingWindow = true;
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: %s WINDOW\n", argv[0]);
        return 1;
    }
    char* end = nullptr;
    const unsigned long window = strtoul(argv[1], &end, 0);
    if (!end || *end || window == 0) {
        fprintf(stderr, "%s: not a window id: '%s'\n", argv[0], argv[1]);
        return 1;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        fprintf(stderr, "%s: no display\n", argv[0]);
        return 1;
    }
    XSetErrorHandler(NoteError);
    XEvent message = {};
    message.xclient.type = ClientMessage;
    message.xclient.window = window;
    message.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    message.xclient.format = 32;
    message.xclient.data.l[0] = long(XInternAtom(display, "WM_DELETE_WINDOW", False));
    message.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &message);
    // Once the server has answered, the message is in the window's queue,
    // ahead of whatever anyone sends it later.
    XSync(display, False);
    XCloseDisplay(display);
    if (missingWindow) {
        fprintf(stderr, "%s: no window %s\n", argv[0], argv[1]);
        return 1;
    }
    return 0;
}
