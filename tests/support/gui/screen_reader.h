// The accessibility tree of a running program as a screen reader reads it over AT-SPI, through the
// library Orca also reads it with (libatspi): the role, name, description, states, actions, text
// and place of every object, the actions a reader can do, and the events it listens to.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace pylo::test {

class ScreenReader {
public:
    // Joins the accessibility bus of the session bus this process runs on (dbus-run-session),
    // starting it when it is not running yet; programs started from now on join it too.
    ScreenReader();
    ~ScreenReader();
    ScreenReader(const ScreenReader&) = delete;
    ScreenReader& operator=(const ScreenReader&) = delete;

    struct Node {
        int depth = 0;     // 0 for the application's window
        std::string role;  // as AT-SPI names it: "push button", "progress bar", "label" ...
        std::string name, description;
        std::set<std::string> states;  // "focused", "focusable", "busy", "visited", "showing" ...
        std::vector<std::string> actions;
        std::optional<std::string> text;          // where the object has the Text interface
        int x = 0, y = 0, width = 0, height = 0;  // on the screen
        std::shared_ptr<void> object;             // the AtspiAccessible, for DoAction

        bool Has(const std::string& state) const { return states.count(state) != 0; }
    };

    // Every object of the first window of the application named `application`, or of its window
    // named `windowName`, depth first, read anew; empty while there is no such window on the bus.
    std::vector<Node> Tree(const std::string& application, const std::string& windowName = "");
    // Does the action of that name, as a reader's command does; false when there is none.
    bool DoAction(const Node& node, const std::string& action);

    struct Event {
        std::string type;  // "object:state-changed:busy" ...
        int detail1 = 0;   // for a state change: 1 set, 0 cleared
        std::string sourceRole, sourceName;
    };
    // Asks the programs to send events of this type ("object:state-changed:busy").
    void Listen(const std::string& type);
    // The events received so far, after taking those that arrive within `wait`.
    std::vector<Event> Events(std::chrono::milliseconds wait = std::chrono::milliseconds(0));

    // One line per node, indented by depth: role, name, description, states, actions, text.
    static std::string Describe(const std::vector<Node>& tree);

private:
    struct Listener;
    std::unique_ptr<Listener> m_listener;
};

}  // namespace pylo::test
