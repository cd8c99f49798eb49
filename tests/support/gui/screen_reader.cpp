/*
 * Reads a program's accessibility tree over AT-SPI, as a screen reader does, and records the
 * events it sends. Construction finds the bus and joins it, which the other methods depend on. A
 * tree is a flat, depth-first list whose nodes each hold a reference to their remote object, so an
 * action can be run on a node later. Events take two steps: the callback only queues them, and
 * Events() runs the main loop and then asks for their sources' names.
 */
#include "screen_reader.h"

#include <atspi/atspi.h>
#include <gio/gio.h>

#include <cstdlib>
#include <sstream>
#include <stdexcept>

namespace pylo::test {

namespace {

// Frees the GLib string after copying it. Null becomes an empty string, so a query that failed
// reads the same as an empty name.
std::string Take(gchar* text)
{
    std::string taken = text != nullptr ? text : "";
    g_free(text);
    return taken;
}

// Frees the error it is given. The pointer is passed by value, so the caller's own copy dangles
// afterwards and must not be used again; the callers here throw at once.
std::string Message(GError* error)
{
    std::string message = error != nullptr ? error->message : "unknown error";
    g_clear_error(&error);
    return message;
}

// The address of the accessibility bus, from the session bus, where at-spi's bus launcher starts
// it on the first request. (A reader could also find it on the display's root window, where the
// launcher of another session may have left a stale one.)
std::string AccessibilityBusAddress()
{
    GError* error = nullptr;
    GDBusConnection* session = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    if (session == nullptr) throw std::runtime_error("no session bus (run under dbus-run-session): " + Message(error));
    // The reply may take up to 20 seconds (20000 ms), which leaves time for the launcher to start
    // the bus.
    GVariant* reply =
        g_dbus_connection_call_sync(session, "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", nullptr,
                                    G_VARIANT_TYPE("(s)"), G_DBUS_CALL_FLAGS_NONE, 20000, nullptr, &error);
    g_object_unref(session);
    if (reply == nullptr) throw std::runtime_error("no accessibility bus: " + Message(error));
    const gchar* address = nullptr;
    // The & in the format borrows the string from the reply, so it is copied before the reply is
    // released.
    g_variant_get(reply, "(&s)", &address);
    std::string result = address;
    g_variant_unref(reply);
    return result;
}

std::string StateName(AtspiStateType state)
{
    auto* states = G_ENUM_CLASS(g_type_class_ref(ATSPI_TYPE_STATE_TYPE));
    const GEnumValue* value = g_enum_get_value(states, state);
    // A value the enum does not know is named by its number. The nick belongs to the class, so it
    // is copied before the class is released.
    std::string name = value != nullptr ? value->value_nick : std::to_string(state);
    g_type_class_unref(states);
    return name;
}

// Takes over one reference.
std::shared_ptr<void> Hold(AtspiAccessible* object)
{
    // Copies of a node share this one reference, and the last copy to go drops it.
    return std::shared_ptr<void>(object, [](void* held) { g_object_unref(held); });
}

// Fills in actions, text and place only when the object offers that interface. Errors are not
// collected: a string query that fails leaves an empty string.
ScreenReader::Node Read(AtspiAccessible* object, int depth)
{
    ScreenReader::Node node;
    node.depth = depth;
    node.role = Take(atspi_accessible_get_role_name(object, nullptr));
    node.name = Take(atspi_accessible_get_name(object, nullptr));
    node.description = Take(atspi_accessible_get_description(object, nullptr));
    AtspiStateSet* states = atspi_accessible_get_state_set(object);
    GArray* list = atspi_state_set_get_states(states);
    for (guint i = 0; i < list->len; ++i) node.states.insert(StateName(g_array_index(list, AtspiStateType, i)));
    g_array_free(list, TRUE);
    g_object_unref(states);
    if (AtspiAction* action = atspi_accessible_get_action_iface(object)) {
        const gint count = atspi_action_get_n_actions(action, nullptr);
        for (gint i = 0; i < count; ++i) node.actions.push_back(Take(atspi_action_get_action_name(action, i, nullptr)));
        g_object_unref(action);
    }
    // An object without the text interface leaves the text unset, which differs from an empty
    // text. The end offset of -1 means up to the end.
    if (AtspiText* text = atspi_accessible_get_text_iface(object)) {
        node.text = Take(atspi_text_get_text(text, 0, -1, nullptr));
        g_object_unref(text);
    }
    if (AtspiComponent* component = atspi_accessible_get_component_iface(object)) {
        if (AtspiRect* place = atspi_component_get_extents(component, ATSPI_COORD_TYPE_SCREEN, nullptr)) {
            node.x = place->x;
            node.y = place->y;
            node.width = place->width;
            node.height = place->height;
            g_free(place);
        }
        g_object_unref(component);
    }
    // The caller keeps its own reference and Collect drops it soon after, so the node takes one
    // more for itself.
    node.object = Hold(ATSPI_ACCESSIBLE(g_object_ref(object)));
    return node;
}

// Adds the parent before its children: a window at depth 0 is followed by its first child at 1 and
// that child's children at 2, then by the second child at 1. A child that cannot be fetched is
// left out.
void Collect(AtspiAccessible* object, int depth, std::vector<ScreenReader::Node>& tree)
{
    tree.push_back(Read(object, depth));
    const gint children = atspi_accessible_get_child_count(object, nullptr);
    for (gint i = 0; i < children; ++i) {
        if (AtspiAccessible* child = atspi_accessible_get_child_at_index(object, i, nullptr)) {
            Collect(child, depth + 1, tree);
            g_object_unref(child);
        }
    }
}

}  // namespace

// Events are only recorded as they arrive: asking the bus anything from inside its own dispatch
// could wait for itself. Their sources are read afterwards.
struct ScreenReader::Listener {
    struct Received {
        std::string type;
        int detail1;
        std::shared_ptr<void> source;
    };
    AtspiEventListener* listener = nullptr;
    std::vector<Received> received;

    static void OnEvent(AtspiEvent* event, void* self)
    {
        // The event is freed below, so its source gets a reference of its own to outlive it.
        static_cast<Listener*>(self)->received.push_back(
            {event->type != nullptr ? event->type : "", event->detail1,
             event->source != nullptr ? Hold(ATSPI_ACCESSIBLE(g_object_ref(event->source))) : nullptr});
        g_boxed_free(ATSPI_TYPE_EVENT, event);
    }
};

// Both environment changes are made before atspi_init, as they decide which bus is joined. They
// hold for the whole process and for programs it starts later.
ScreenReader::ScreenReader() : m_listener(std::make_unique<Listener>())
{
    // The session's own bus, whatever bus an outer session may have named.
    ::setenv("AT_SPI_BUS_ADDRESS", AccessibilityBusAddress().c_str(), 1);
    // GTK programs join the bus unless told not to, as the virtual display's set-up tells them.
    ::unsetenv("NO_AT_BRIDGE");
    // A result of 1 means AT-SPI was already initialised, so a second reader in the same process
    // passes.
    if (atspi_init() > 1) throw std::runtime_error("cannot join the accessibility bus");
    // The callback is handed the raw address of the Listener, which stays put on the heap while
    // the reader lives.
    m_listener->listener = atspi_event_listener_new(&Listener::OnEvent, m_listener.get(), nullptr);
}

ScreenReader::~ScreenReader() { g_object_unref(m_listener->listener); }

// Returns the first match only: Collect adds at least the window itself, so a filled tree stops
// both loops. An empty windowName accepts the application's first window. If an application of
// that name has no such window, the search goes on to the next; with no match the result is empty.
std::vector<ScreenReader::Node> ScreenReader::Tree(const std::string& application, const std::string& windowName)
{
    std::vector<Node> tree;
    AtspiAccessible* desktop = atspi_get_desktop(0);
    const gint count = atspi_accessible_get_child_count(desktop, nullptr);
    for (gint i = 0; i < count && tree.empty(); ++i) {
        AtspiAccessible* app = atspi_accessible_get_child_at_index(desktop, i, nullptr);
        if (app == nullptr) continue;
        if (Take(atspi_accessible_get_name(app, nullptr)) == application) {
            const gint windows = atspi_accessible_get_child_count(app, nullptr);
            for (gint w = 0; w < windows && tree.empty(); ++w) {
                AtspiAccessible* window = atspi_accessible_get_child_at_index(app, w, nullptr);
                if (window == nullptr) continue;
                if (windowName.empty() || Take(atspi_accessible_get_name(window, nullptr)) == windowName)
                    Collect(window, 0, tree);
                g_object_unref(window);
            }
        }
        g_object_unref(app);
    }
    g_object_unref(desktop);
    return tree;
}

// AT-SPI runs actions by index, so the name is looked up first. False stands for no action
// interface, no action of that name, or one that was refused.
bool ScreenReader::DoAction(const Node& node, const std::string& action)
{
    AtspiAction* actions = atspi_accessible_get_action_iface(static_cast<AtspiAccessible*>(node.object.get()));
    if (actions == nullptr) return false;
    bool done = false;
    const gint count = atspi_action_get_n_actions(actions, nullptr);
    for (gint i = 0; i < count && !done; ++i)
        if (Take(atspi_action_get_action_name(actions, i, nullptr)) == action)
            done = atspi_action_do_action(actions, i, nullptr) != FALSE;
    g_object_unref(actions);
    return done;
}

// The one listener serves each type registered, so events of different types share a single queue
// in order of arrival.
void ScreenReader::Listen(const std::string& type)
{
    GError* error = nullptr;
    if (!atspi_event_listener_register(m_listener->listener, type.c_str(), &error))
        throw std::runtime_error("cannot listen to " + type + ": " + Message(error));
}

std::vector<ScreenReader::Event> ScreenReader::Events(std::chrono::milliseconds wait)
{
    const auto deadline = std::chrono::steady_clock::now() + wait;
    // The queue is drained at least once, even for a wait of zero. Each round handles what is
    // pending without blocking, then sleeps 10 ms, so a wait of 200 ms takes about 20 rounds at
    // most.
    do {
        while (g_main_context_iteration(nullptr, FALSE)) {}
        g_usleep(10000);
    } while (std::chrono::steady_clock::now() < deadline);
    std::vector<Event> events;
    // The queue is not emptied, so a later call returns the earlier events again, ahead of the new
    // ones.
    for (const auto& received : m_listener->received) {
        // Role and name are asked for now, not when the event came, so a source renamed since then
        // shows its new name.
        Event event{received.type, received.detail1, "", ""};
        if (auto* source = static_cast<AtspiAccessible*>(received.source.get())) {
            event.sourceRole = Take(atspi_accessible_get_role_name(source, nullptr));
            event.sourceName = Take(atspi_accessible_get_name(source, nullptr));
        }
        events.push_back(event);
    }
    return events;
}

// One line per node, indented two spaces for each level. A focusable button "OK" at depth 1 with
// the action "click" ends in "OK" [focusable] action:click after its role.
std::string ScreenReader::Describe(const std::vector<Node>& tree)
{
    std::ostringstream out;
    for (const Node& node : tree) {
        out << std::string(2 * static_cast<std::size_t>(node.depth), ' ') << node.role << " \"" << node.name << '"';
        if (!node.description.empty()) out << " description \"" << node.description << '"';
        out << " [";
        const char* separator = "";
        for (const auto& state : node.states) out << separator << state, separator = " ";
        out << ']';
        for (const auto& action : node.actions) out << " action:" << action;
        // Text equal to the name is left out, so a label's words are not printed twice.
        if (node.text && !node.text->empty() && *node.text != node.name) out << " text \"" << *node.text << '"';
        out << '\n';
    }
    return out.str();
}

}  // namespace pylo::test
