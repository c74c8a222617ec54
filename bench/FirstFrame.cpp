// Times a program's first frame on an X display: from its start to the moment at least half
// of its first window of some size has been drawn, as the X server's Damage extension
// reports the drawing. Then ends the program (SIGTERM) and waits for it.
//   keno_first_frame [-v] COMMAND [ARG...]
// prints «31.4 ms 656x524»: the time and the window's size; -v also every drawing reported
// before, on standard error.
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

namespace {

// Windows smaller than this are the toolkit's helpers (its leader window, the clipboard's).
constexpr long MinimumArea = 200 * 200;
constexpr int TimeoutMs = 20000;

struct Watched {
    long width = 0;
    long height = 0;
    long drawn = 0;  // the area of the damage reported, overlaps counted twice
};

int Fail(const char* message) {
    std::fprintf(stderr, "keno_first_frame: %s\n", message);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    const bool verbose = argc > 1 && std::strcmp(argv[1], "-v") == 0;
    if (verbose) {
        --argc;
        ++argv;
    }
    if (argc < 2) {
        return Fail("usage: keno_first_frame [-v] COMMAND [ARG...]");
    }
    int screenNumber = 0;
    xcb_connection_t* x = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(x) != 0) {
        return Fail("cannot open the display (is DISPLAY set?)");
    }
    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(x, &xcb_damage_id);
    if (damage == nullptr || damage->present == 0) {
        return Fail("the X server has no Damage extension");
    }
    free(xcb_damage_query_version_reply(
        x, xcb_damage_query_version(x, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION),
        nullptr));
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(x));
    for (int i = 0; i < screenNumber; ++i) {
        xcb_screen_next(&screens);
    }
    const xcb_window_t root = screens.data->root;
    // Every window made on the root is seen as it is made, before it can draw.
    const std::uint32_t events = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(x, root, XCB_CW_EVENT_MASK, &events);
    free(xcb_get_input_focus_reply(x, xcb_get_input_focus(x), nullptr));  // applied now

    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[1], argv + 1);
        _exit(127);
    }
    if (child < 0) {
        return Fail("cannot start the command");
    }

    std::map<xcb_window_t, Watched> windows;
    double took = -1;
    long width = 0;
    long height = 0;
    pollfd connection{xcb_get_file_descriptor(x), POLLIN, 0};
    while (took < 0) {
        xcb_generic_event_t* event = xcb_poll_for_event(x);
        if (event == nullptr) {
            if (xcb_connection_has_error(x) != 0 || poll(&connection, 1, TimeoutMs) <= 0) {
                break;
            }
            continue;
        }
        const int type = event->response_type & 0x7f;
        if (type == XCB_CREATE_NOTIFY) {
            const auto* made = reinterpret_cast<xcb_create_notify_event_t*>(event);
            if (made->parent == root) {
                windows[made->window] = {made->width, made->height, 0};
                xcb_damage_create(x, xcb_generate_id(x), made->window,
                                  XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
                xcb_flush(x);
            }
        } else if (type == XCB_CONFIGURE_NOTIFY) {
            const auto* moved = reinterpret_cast<xcb_configure_notify_event_t*>(event);
            if (const auto it = windows.find(moved->window); it != windows.end()) {
                it->second.width = moved->width;
                it->second.height = moved->height;
            }
        } else if (type == damage->first_event + XCB_DAMAGE_NOTIFY) {
            const auto* drawn = reinterpret_cast<xcb_damage_notify_event_t*>(event);
            if (const auto it = windows.find(drawn->drawable); it != windows.end()) {
                Watched& w = it->second;
                w.drawn += static_cast<long>(drawn->area.width) * drawn->area.height;
                if (verbose) {
                    std::fprintf(stderr, "%.2f ms: %dx%d at %d,%d of window %u (%ldx%ld)\n",
                                 std::chrono::duration<double, std::milli>(
                                     std::chrono::steady_clock::now() - start)
                                     .count(),
                                 drawn->area.width, drawn->area.height, drawn->area.x,
                                 drawn->area.y, drawn->drawable, w.width, w.height);
                }
                if (w.width * w.height >= MinimumArea && 2 * w.drawn >= w.width * w.height) {
                    took = std::chrono::duration<double, std::milli>(
                               std::chrono::steady_clock::now() - start)
                               .count();
                    width = w.width;
                    height = w.height;
                }
            }
        }
        free(event);
    }
    kill(child, SIGTERM);
    int status = 0;
    waitpid(child, &status, 0);
    xcb_disconnect(x);
    if (took < 0) {
        return Fail("no window was drawn");
    }
    std::printf("%.2f ms %ldx%ld\n", took, width, height);
    return 0;
}
