// Shows the bars and the colour controls as a person sees them, saves screenshots, and measures
// what the running animation costs. Usage:
//   progress_preview [--png PREFIX] [--seconds N]
// PREFIX-busy.png is taken right after start, PREFIX-later.png after N seconds of animation;
// the CPU time of the whole process during those N seconds is printed as a share of one core.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/timer.h>

#include "color_controls.h"
#include "mac_progress_ctrl.h"
#include "palette.h"
#include "screen_grab.h"

namespace {

using pylo::CMacProgressCtrl;

double ProcessCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void SaveScreenshot(const wxWindow& window, const std::string& path, int stripePhase)
{
    pylo::test::GrabWholeWindow(window).SaveFile(path, wxBITMAP_TYPE_PNG);
    std::printf("saved %s at stripe phase %d\n", path.c_str(), stripePhase);
}

class PreviewApp : public wxApp {
public:
    bool OnInit() override
    {
        for (int i = 1; i + 1 < argc; i += 2) {
            if (argv[i] == "--png")
                m_prefix = argv[i + 1].ToStdString();
            else if (argv[i] == "--seconds")
                m_seconds = std::stod(argv[i + 1].ToStdString());
        }
        wxInitAllImageHandlers();
        auto* frame = new wxFrame(nullptr, wxID_ANY, "progress preview");
        auto* panel = new wxPanel(frame);
        auto* rows = new wxBoxSizer(wxVERTICAL);
        auto* columns = new wxBoxSizer(wxHORIZONTAL);
        m_busy = AddBar(panel, rows, wxSize(535, 12), 0, 0);
        AddBar(panel, rows, wxSize(535, 12), 0, 60);
        AddBar(panel, rows, wxSize(535, 24), 0, 100);
        AddBar(panel, columns, wxSize(14, 80), wxGA_VERTICAL, 70);
        m_busyVertical = AddBar(panel, columns, wxSize(30, 80), wxGA_VERTICAL, 0);
        auto* edit = new pylo::CColorEdit(panel, wxID_ANY, wxString::FromUTF8("กรุณาเชื่อมต่อเครือข่าย (edit box)"),
                                          wxDefaultPosition, wxSize(260, 50), wxTE_MULTILINE | wxTE_READONLY);
        auto* label = new pylo::CColorStatic(panel, wxID_ANY, wxString::FromUTF8("เครือข่ายภายนอก (label)"));
        label->ChangeTextColor(0x7F0000);
        columns->Add(edit, 0, wxALL, 6);
        columns->Add(label, 0, wxALL, 6);
        rows->Add(columns);
        panel->SetSizerAndFit(rows);
        frame->SetClientSize(panel->GetSize());
        frame->Show();
        m_frame = frame;
        // The application's own event loop runs the animation, as in the dialog; a one-shot
        // timer moves through the steps.
        m_step.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Step(); });
        m_step.StartOnce(300);
        return true;
    }

private:
    CMacProgressCtrl* AddBar(wxWindow* parent, wxSizer* sizer, wxSize size, long style, int pos)
    {
        auto* bar = new CMacProgressCtrl(parent, wxID_ANY, wxDefaultPosition, size, style | wxBORDER_SIMPLE);
        bar->SetBarColor(pylo::palette::kBar);
        bar->SetPos(pos);
        // Counts the frames of the animation: each tick of the bar's timer draws one (straight
        // onto the window, not through a paint event), then lets the bar handle it.
        bar->Bind(wxEVT_TIMER, [this](wxTimerEvent& event) {
            ++m_frames;
            event.Skip();
        });
        sizer->Add(bar, 0, wxALL, 6);
        return bar;
    }

    void Step()
    {
        switch (m_stepsDone++) {
        case 0:  // settled: start the stripes
            m_busy->SetBusy(true);
            m_busyVertical->SetBusy(true);
            m_step.StartOnce(200);
            break;
        case 1:
            if (!m_prefix.empty()) SaveScreenshot(*m_frame, m_prefix + "-busy.png", m_busy->GetStripePhase());
            m_framesBefore = m_frames;
            m_cpuBefore = ProcessCpuSeconds();
            m_start = std::chrono::steady_clock::now();
            m_step.StartOnce(static_cast<int>(m_seconds * 1000));
            break;
        default:
            Report();
            if (!m_prefix.empty()) SaveScreenshot(*m_frame, m_prefix + "-later.png", m_busy->GetStripePhase());
            m_frame->Destroy();
        }
    }

    void Report() const
    {
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count();
        const double cpu = ProcessCpuSeconds() - m_cpuBefore;
        const auto frames = static_cast<double>(m_frames - m_framesBefore);
        std::printf("animation of 2 busy bars: %.1f s, %ld frames (%.1f per second per bar), "
                    "process CPU %.3f s = %.2f %% of one core\n",
                    wall, m_frames - m_framesBefore, frames / wall / 2, cpu, 100 * cpu / wall);
    }

    std::string m_prefix;
    double m_seconds = 1;
    wxFrame* m_frame = nullptr;
    CMacProgressCtrl* m_busy = nullptr;
    CMacProgressCtrl* m_busyVertical = nullptr;
    long m_frames = 0;
    wxTimer m_step;
    int m_stepsDone = 0;
    long m_framesBefore = 0;
    double m_cpuBefore = 0;
    std::chrono::steady_clock::time_point m_start;
};

}  // namespace

wxIMPLEMENT_APP(PreviewApp);
