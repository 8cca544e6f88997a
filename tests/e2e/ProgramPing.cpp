// Pings the client of an X window (_NET_WM_PING, the window manager's "are you alive" message) and waits
// up to ten seconds for its answer. The X server queues the ping behind every event it queued for that
// client before, such as the input xdotool sent, and the client answers as it reads the ping: once it has
// answered it has read that input. A loaded machine can hold the input back for longer than the client
// takes to seem idle. Usage: program_ping <window id>; exit status 0 once answered.
#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <unistd.h>

namespace {

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}

bool IsAnswer(const xcb_generic_event_t* event, xcb_atom_t protocols, xcb_atom_t ping, uint32_t stamp) {
    if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE) return false;
    const auto* message = reinterpret_cast<const xcb_client_message_event_t*>(event);
    return message->type == protocols && message->data.data32[0] == ping && message->data.data32[1] == stamp;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const auto window = static_cast<xcb_window_t>(std::strtoul(argv[1], nullptr, 0));
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) return 2;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const xcb_atom_t protocols = Atom(connection, "WM_PROTOCOLS");
    const xcb_atom_t ping = Atom(connection, "_NET_WM_PING");

    // The answer goes to the root window, to whoever listens for changes of its structure.
    const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
    const auto stamp = static_cast<uint32_t>(getpid());
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = protocols;
    message.data.data32[0] = ping;
    message.data.data32[1] = stamp;
    message.data.data32[2] = window;
    xcb_send_event(connection, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
    xcb_flush(connection);

    pollfd readable{xcb_get_file_descriptor(connection), POLLIN, 0};
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            // An error (response type 0) says the window is gone.
            const bool gone = event->response_type == 0;
            const bool answered = IsAnswer(event, protocols, ping, stamp);
            std::free(event);
            if (gone || answered) {
                xcb_disconnect(connection);
                return answered ? 0 : 1;
            }
        }
        if (xcb_connection_has_error(connection)) break;
        poll(&readable, 1, 100);
    }
    xcb_disconnect(connection);
    return 1;
}
