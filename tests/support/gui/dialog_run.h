// The main dialog in this process on the display, as every test that runs it in its own process
// meets it (on GTK, and on Windows under Wine) and as the presentation benchmark does: made,
// with server addresses of the test's own where it needs them, shown, its show-files button
// pressed, the outcome waited for within a deadline, and its controls read. No GoogleTest here,
// so that the benchmark has it too; a test asserts on what it returns.
//
// How a test finds a control: by the id the dialog declares for it in dialog_template.h
// (kIdShowFiles, kIdLinkAgent, kIdStaticNetwork, ...), through Control(id); never by its number,
// its label or its place among the dialog's children. The numbers themselves are the design's and
// are checked, written out, in one place: the dialog test's table of places in dialog units,
// which also checks the creation (tab) order. Only what has no id of its own is found otherwise:
// the group box by its kind, the About box's picture and lines in creation order.
// Where a test checks a text the user sees, the expected text is written out in the test, never
// taken from texts.h or another of the product's constants: a constant compared with itself
// checks nothing.
//
// A new dialog test:
//     DialogRun run({"127.81.0.1", "127.81.0.2"});  // nothing listens there: both refused
//     ASSERT_TRUE(run.OnScreen());
//     run.Press();
//     ASSERT_GT(run.WaitForOutcome(30s), 0);
//     EXPECT_EQ(run.Text(kIdStaticNetwork), Utf8("ไม่สามารถเชื่อมต่อเครือข่าย "));
#pragma once

#include <chrono>
#include <functional>

#include <wx/string.h>
#include <wx/window.h>

#include "pylotools_dlg.h"

namespace pylo::test {

class DialogRun {
public:
    // The servers' addresses in place of the built-in ones.
    struct Hosts {
        const char* intranet;
        const char* internet;
    };

    // Makes the dialog with the built-in addresses, or with `hosts`, shows it, and runs its
    // events until it is on the screen (5 s at the most) and for its first paints.
    DialogRun();
    explicit DialogRun(const Hosts& hosts);
    // Destroys the dialog, unless Close() has.
    ~DialogRun();
    DialogRun(const DialogRun&) = delete;
    DialogRun& operator=(const DialogRun&) = delete;

    CpyloToolsDlg& Dialog() { return *m_dialog; }
    // Whether the dialog came on the screen.
    bool OnScreen() const { return m_dialog != nullptr && m_dialog->IsShownOnScreen(); }

    // The control of that id (dialog_template.h); aborts the test program when there is none.
    wxWindow& Control(int id);
    template <class T>
    T& Control(int id)
    {
        return dynamic_cast<T&>(Control(id));
    }
    // A control's label: a button's, a link's or a static text's.
    wxString Text(int id) { return Control(id).GetLabel(); }

    // The show-files button's own click, as a press of it delivers it.
    void Press();
    // Runs the events until the outcome is presented and `also`, when given, holds too, or
    // `limit` has passed; the seconds from the latest press until then, or a negative number.
    double WaitForOutcome(std::chrono::milliseconds limit, const std::function<bool()>& also = {});
    // A press and its outcome, then the events for the outcome's paints; whether it came within
    // `limit`.
    bool Present(std::chrono::milliseconds limit = std::chrono::seconds(30));

    // Destroys the dialog now, as closing it does; Dialog() and Control() are gone after it.
    void Close();

private:
    void Show();

    CpyloToolsDlg* m_dialog;
    std::chrono::steady_clock::time_point m_pressed;
};

}  // namespace pylo::test
