// Figures of the desktop program as a person meets it, each beside zenity's (a minimal GTK
// dialog of another program) measured in the same run on the same display:
//  1. start-up: from starting the program to its top-level window being mapped, and its
//     resident memory once start-up has settled; median of interleaved runs. Each program starts
//     as the first GTK program on a display does (GTK probes GL then, unless told not to); zenity
//     also once more with the GL visuals an earlier GTK program cached on the display;
//  2. the bar's animation at its real size in the dialog, the button pressed while both
//     built-in servers silently drop connections (the probes wait, the bar animates): CPU of
//     the program plus the X server's per frame, frames counted by the damage they cause;
//     zenity --progress --pulsate per frame of its own animation; and the whole tool's CPU
//     while it animates and probes, beside the idle dialog's.
// The programs of part 2 run in private network namespaces (tests/support/netns-run). Without
// $DISPLAY the tool runs on a virtual display of its own (tests/support/screen-run); a display
// named in $DISPLAY should be a bare X server like it (a window manager would reparent the
// windows). Usage:
//   desktop_figures [--program PATH]... [--runs N] [--seconds S (at most 60)] [--repeats R]
//                   [--no-startup] [--no-animation]
// Several --program options (e.g. two builds) are measured interleaved, each beside zenity.
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "child_process.h"
#include "processes.h"
#include "x11_client.h"

namespace {

using namespace pylo::bench;
using namespace std::chrono_literals;
using pylo::test::ChildProcess;
using pylo::test::X11Client;
using Clock = X11Client::Clock;
using Damage = X11Client::Damage;

constexpr auto kMapLimit = 20s;   // a program that shows no window by then has failed
constexpr auto kSettle = 1s;      // start-up work (fonts, theme) is over by then
constexpr auto kAfterPress = 1s;  // the pressed button has been redrawn; the animation runs
// Seconds of animation a measurement may take: the probes, and so the animation, end after four
// connects have waited for their 21 s limit.
constexpr double kLongestAnimation = 60;

// GTK keeps the GL visuals it found in this property of the root window and skips its GL probe
// (which loads a GL stack) when the property is there.
constexpr char kGtkGlVisuals[] = "GDK_VISUALS";
// Starts a program with its input open (zenity --progress ends its animation at the end of its
// input) and nothing that fills up while the figures are measured.
constexpr auto kUnread = ChildProcess::Streams::Unread;

std::atomic<bool> g_interrupted{false};

// Set in the environment of a run that started its own display.
constexpr char kOwnDisplay[] = "PYLO_DESKTOP_FIGURES_OWN_DISPLAY";

// Without a display, the whole run starts again on a virtual display of its own, made by
// tests/support/screen-run (the project's one way to start one), which ends with the run. Returns
// only when that cannot be started.
void RunAgainOnOwnDisplay(char** argv)
{
    char self[4096];
    const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0) throw std::runtime_error("cannot find this program's own file to run it on a display");
    self[length] = '\0';
    std::vector<char*> arguments{const_cast<char*>(PYLO_SCREEN_RUN), const_cast<char*>("1280x1024"), self};
    for (char** argument = argv + 1; *argument != nullptr; ++argument) arguments.push_back(*argument);
    arguments.push_back(nullptr);
    ::setenv(kOwnDisplay, "1", 1);
    ::execv(PYLO_SCREEN_RUN, arguments.data());
    throw std::runtime_error(std::string("cannot run ") + PYLO_SCREEN_RUN + ": " + std::strerror(errno));
}

struct Options {
    std::vector<std::string> programs;
    int runs = 10;
    double seconds = 8;
    int repeats = 3;
    bool startup = true;
    bool animation = true;
};

struct Subject {
    std::string label;
    std::string instance;  // WM_CLASS instance and command name of its process
    std::vector<std::string> argv;
    // Starts with the GL visuals an earlier GTK program left on the display, so that GTK skips
    // its GL probe; every other start finds none, as on a fresh display.
    bool withCachedGlVisuals = false;
};

// Prepares the display for starting `subject`.
void PrepareDisplay(X11Client& x, const Subject& subject)
{
    x.StartWatchingMaps();
    if (!subject.withCachedGlVisuals)
        x.DeleteRootProperty(kGtkGlVisuals);
    else if (!x.HasRootProperty(kGtkGlVisuals))
        throw std::runtime_error("no GTK program has left its GL visuals on the display for " + subject.label);
}

void Pause(Clock::duration duration)
{
    const auto end = Clock::now() + duration;
    while (Clock::now() < end) {
        if (g_interrupted) throw std::runtime_error("interrupted");
        std::this_thread::sleep_for(std::min<Clock::duration>(end - Clock::now(), 50ms));
    }
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

std::string Basename(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// --- start-up -------------------------------------------------------------------------------

struct StartupFigure {
    double ms;
    double residentMiB;
};

StartupFigure MeasureStartup(X11Client& x, const Subject& subject)
{
    PrepareDisplay(x, subject);
    const auto started = Clock::now();
    ChildProcess program(subject.argv, kUnread);
    const auto mapped = x.WaitForMap(
        subject.instance, [&] { return program.HasEnded(); }, kMapLimit);
    if (!mapped) throw std::runtime_error(subject.label + " mapped no window: " + program.Errors());
    Pause(kSettle);
    const auto resident = ResidentKiB(program.Pid());
    if (!resident) throw std::runtime_error(subject.label + " ended: " + program.Errors());
    return {Milliseconds(mapped->at - started), static_cast<double>(*resident) / 1024};
}

void ReportStartup(X11Client& x, const std::vector<Subject>& subjects, int runs)
{
    std::vector<std::vector<double>> ms(subjects.size()), mib(subjects.size());
    for (int run = 0; run < runs; ++run)
        for (std::size_t i = 0; i < subjects.size(); ++i) {
            const StartupFigure figure = MeasureStartup(x, subjects[i]);
            ms[i].push_back(figure.ms);
            mib[i].push_back(figure.residentMiB);
        }
    std::printf("\nStart-up to a mapped window, and resident memory (VmRSS) %.0f s after it; median of %d "
                "interleaved runs\n",
                std::chrono::duration<double>(kSettle).count(), runs);
    std::printf("  %-44s %12s %7s %12s %7s\n", "", "start-up", "ratio", "resident", "ratio");
    const std::size_t reference = subjects.size() - 2;  // zenity as the first GTK program on the display
    const double refMs = Median(ms[reference]), refMiB = Median(mib[reference]);
    for (std::size_t i = 0; i < subjects.size(); ++i)
        std::printf("  %-44s %9.1f ms %7.2f %8.1f MiB %7.2f\n", subjects[i].label.c_str(), Median(ms[i]),
                    Median(ms[i]) / refMs, Median(mib[i]), Median(mib[i]) / refMiB);
    std::printf("  goal: both ratios at most 0.40 of zenity's as the first GTK program on a display (GTK then\n"
                "  probes GL, which pylotools disables); the last row is a display where GTK's GL visuals are\n"
                "  cached, so that zenity skips its GL probe too\n");
}

// --- animation ------------------------------------------------------------------------------

struct AnimationFigure {
    double seconds = 0;
    Damage damage;
    double programCpu = 0;  // seconds
    double serverCpu = 0;   // seconds; 0 when the X server is not a process of this machine

    double Frames() const { return static_cast<double>(damage.frames); }
    double CpuPerFrameUs() const { return damage.frames ? (programCpu + serverCpu) / Frames() * 1e6 : 0; }
    double CoreShare() const { return (programCpu + serverCpu) / seconds; }
};

// The program inside its own network namespace, where the built-in servers' addresses drop
// every connection silently; `press` presses the button that starts a probe run.
AnimationFigure MeasureAnimation(X11Client& x, const Subject& subject, bool press, double seconds,
                                 std::optional<pid_t> server)
{
    std::vector<std::string> argv{PYLO_NETNS_RUN, PYLO_SILENT_HOSTS, PYLO_INTRANET_HOST, PYLO_INTERNET_HOST, "--"};
    argv.insert(argv.end(), subject.argv.begin(), subject.argv.end());
    PrepareDisplay(x, subject);
    ChildProcess wrapper(argv, kUnread);
    const auto mapped = x.WaitForMap(
        subject.instance, [&] { return wrapper.HasEnded(); }, kMapLimit);
    if (!mapped) throw std::runtime_error(subject.label + " mapped no window: " + wrapper.Errors());
    const auto pid = DescendantNamed(wrapper.Pid(), subject.instance);
    if (!pid) throw std::runtime_error("no process " + subject.instance + " below " + std::to_string(wrapper.Pid()));
    Pause(kSettle);
    if (press) {
        // From the dialog's first button to the next, pressed.
        x.Focus(mapped->window);
        std::this_thread::sleep_for(300ms);  // GTK takes the focus on its next turn
        x.PressKey("Tab");
        x.PressKey("space");
        Pause(kAfterPress);
    }
    const auto cpu = [&](std::optional<pid_t> p) { return p ? CpuSeconds(*p).value_or(0) : 0; };
    const double program0 = cpu(pid), server0 = cpu(server);
    const auto t0 = Clock::now();
    AnimationFigure figure;
    figure.damage = x.CountDamage(mapped->window,
                                  std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds)));
    figure.seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    figure.programCpu = cpu(pid) - program0;
    figure.serverCpu = cpu(server) - server0;
    if (!CpuSeconds(*pid)) throw std::runtime_error(subject.label + " ended while measured: " + wrapper.Errors());
    if (g_interrupted) throw std::runtime_error("interrupted");
    return figure;
}

struct Series {
    std::string label;
    std::vector<AnimationFigure> runs;

    double MedianOf(double (*of)(const AnimationFigure&)) const
    {
        std::vector<double> values;
        for (const auto& run : runs) values.push_back(of(run));
        return Median(values);
    }
};

// The ratio is the median of the ratios of each round (the runs of a round are next to each
// other in time), with their range.
void PrintAnimationRow(const Series& s, const Series& reference)
{
    const double frames = s.MedianOf([](const AnimationFigure& f) { return f.Frames() / f.seconds; });
    const double pixels =
        s.MedianOf([](const AnimationFigure& f) { return f.damage.frames ? f.damage.pixels / f.Frames() : 0.0; });
    const double requests = s.MedianOf([](const AnimationFigure& f) {
        return f.damage.frames ? static_cast<double>(f.damage.requests) / f.Frames() : 0.0;
    });
    const double program = s.MedianOf([](const AnimationFigure& f) { return f.programCpu / f.seconds * 1e3; });
    const double server = s.MedianOf([](const AnimationFigure& f) { return f.serverCpu / f.seconds * 1e3; });
    const double us = s.MedianOf([](const AnimationFigure& f) { return f.CpuPerFrameUs(); });
    std::vector<double> ratios;
    for (std::size_t i = 0; i < s.runs.size() && i < reference.runs.size(); ++i)
        if (reference.runs[i].CpuPerFrameUs() > 0)
            ratios.push_back(s.runs[i].CpuPerFrameUs() / reference.runs[i].CpuPerFrameUs());
    if (ratios.empty()) ratios.push_back(0);
    const auto [low, high] = std::minmax_element(ratios.begin(), ratios.end());
    std::printf("  %-44s %8.1f %9.0f %6.1f %10.1f %10.1f %10.0f us %6.2f %5.2f..%.2f\n", s.label.c_str(), frames,
                pixels, requests, program, server, us, Median(ratios), *low, *high);
}

void ReportAnimation(X11Client& x, const std::vector<Subject>& programs, const Subject& zenity, const Options& o,
                     std::optional<pid_t> server)
{
    std::vector<Series> pressed;
    for (const auto& p : programs) pressed.push_back({p.label + ", button pressed", {}});
    Series pulsate{zenity.label, {}};
    Series idle{programs.front().label + ", idle dialog", {}};
    for (int run = 0; run < o.repeats; ++run) {
        for (std::size_t i = 0; i < programs.size(); ++i)
            pressed[i].runs.push_back(MeasureAnimation(x, programs[i], true, o.seconds, server));
        pulsate.runs.push_back(MeasureAnimation(x, zenity, false, o.seconds, server));
        idle.runs.push_back(MeasureAnimation(x, programs.front(), false, o.seconds, server));
    }
    std::printf("\nAnimation over %.0f s, median of %d interleaved runs; CPU = the program's user + system time "
                "plus the X server's%s\n",
                o.seconds, o.repeats, server ? "" : " (X server not measured: not a local process)");
    std::printf("  %-44s %8s %9s %6s %10s %10s %13s %6s %10s\n", "", "frames/s", "px/frame", "rects", "prog ms/s",
                "X ms/s", "CPU/frame", "ratio", "range");
    PrintAnimationRow(pulsate, pulsate);
    for (const auto& s : pressed) PrintAnimationRow(s, pulsate);
    std::printf("  goal: the bar's CPU per frame at most 0.60 of zenity's\n");
    for (const auto& s : pressed)
        if (s.MedianOf([](const AnimationFigure& f) { return f.Frames(); }) == 0)
            std::printf("  warning: %s drew no frame: did the press reach the button?\n", s.label.c_str());

    std::printf("\nThe whole tool (program + X server) over %.0f s, median of %d runs\n", o.seconds, o.repeats);
    const auto share = [](const AnimationFigure& f) { return f.CoreShare() * 100; };
    for (const auto& s : pressed)
        std::printf("  %-44s %6.2f %% of one core, animating and probing\n", s.label.c_str(), s.MedianOf(share));
    std::printf("  %-44s %6.2f %% of one core\n", idle.label.c_str(), idle.MedianOf(share));
}

// --- command line -------------------------------------------------------------------------------

Options Parse(int argc, char** argv)
{
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--program" && hasValue)
            o.programs.push_back(argv[++i]);
        else if (arg == "--runs" && hasValue)
            o.runs = std::max(1, std::atoi(argv[++i]));
        else if (arg == "--seconds" && hasValue)
            o.seconds = std::clamp(std::atof(argv[++i]), 1.0, kLongestAnimation);
        else if (arg == "--repeats" && hasValue)
            o.repeats = std::max(1, std::atoi(argv[++i]));
        else if (arg == "--no-startup")
            o.startup = false;
        else if (arg == "--no-animation")
            o.animation = false;
        else
            throw std::invalid_argument("unknown option " + arg +
                                        "\nusage: desktop_figures [--program PATH]... [--runs N] [--seconds S] "
                                        "[--repeats R] [--no-startup] [--no-animation]");
    }
    if (o.programs.empty()) o.programs.push_back(PYLO_PROGRAM);
    return o;
}

std::vector<Subject> Programs(const Options& o)
{
    std::vector<Subject> subjects;
    for (const auto& path : o.programs) {
        const std::string label = o.programs.size() == 1 && path == PYLO_PROGRAM ? "pylotools" : path;
        subjects.push_back({label, Basename(path), {path}});
    }
    return subjects;
}

int Run(const Options& o)
{
    const bool ownDisplay = std::getenv(kOwnDisplay) != nullptr;
    // No accessibility bus on a virtual display: neither program should look for one.
    ::setenv("NO_AT_BRIDGE", "1", 0);
    X11Client x;
    for (const char* extension : {"DAMAGE", "XTEST"})
        if (!x.HasExtension(extension))
            throw std::runtime_error(std::string("the X server has no ") + extension + " extension");
    const std::string display = std::getenv("DISPLAY");
    const auto server = XServerPid(display);
    std::printf("display %s, X server process %s%s\n", display.c_str(),
                server ? std::to_string(*server).c_str() : "unknown", ownDisplay ? " (started for this run)" : "");
    if (const char* gl = std::getenv("GDK_GL")) std::printf("note: GDK_GL=%s is set for both programs\n", gl);

    const std::vector<Subject> programs = Programs(o);
    if (o.startup) {
        std::vector<Subject> subjects = programs;
        const std::vector<std::string> info{"zenity", "--info", "--text=x"};
        subjects.push_back({"zenity --info --text=x", "zenity", info});
        // The same after an earlier GTK program has cached its GL visuals: no GL probe at all.
        subjects.push_back({"zenity --info, GL visuals cached", "zenity", info, true});
        ReportStartup(x, subjects, o.runs);
    }
    if (o.animation) {
        const Subject zenity{"zenity --progress --pulsate", "zenity", {"zenity", "--progress", "--pulsate"}};
        ReportAnimation(x, programs, zenity, o, server);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    // Whatever ends the run early (Ctrl-C, a closed terminal or output pipe) lets it stop at the
    // next wait and end every process it started (its own display ends with it).
    for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) std::signal(signal, [](int) { g_interrupted = true; });
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    try {
        if (std::getenv("DISPLAY") == nullptr) RunAgainOnOwnDisplay(argv);
        return Run(Parse(argc, argv));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "desktop_figures: %s\n", error.what());
        return 1;
    }
}
