// Where the program's start-up time goes: the same libraries, classes, stored
// description and skin as the program, with a clock read between the steps of
// its start. One start per process (static initialisation is a phase); start
// it several times and compare the lines.
//
//   startup_phases_bench.exe
//
// Prints one line of milliseconds: before main (loader and static
// initialisers, from the process creation time), class registration, form
// creation (description read, skin load), show, until the skin's region is
// set (noting when that took more than the first round of messages), until
// the first paint is done.
#include <windows.h>

#include <cstdio>

#include "app/main_form_win.h"
#include "app/program_classes.h"
#include "framework/application_win.h"
#include "tests/bench/win/bench_support_win.h"

namespace {

// Milliseconds since the process was created, by the system's own clock.
double SinceProcessCreation() {
    FILETIME created, exited, kernel, user, now;
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    GetSystemTimePreciseAsFileTime(&now);
    const auto ticks = [](FILETIME t) { return (static_cast<ULONGLONG>(t.dwHighDateTime) << 32) | t.dwLowDateTime; };
    return static_cast<double>(ticks(now) - ticks(created)) / 10000.0;
}

bool HasRegion(HWND window) {
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    const bool has = GetWindowRgn(window, region) != ERROR;
    DeleteObject(region);
    return has;
}

void Pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

} // namespace

int wmain() {
    const double beforeMain = SinceProcessCreation();
    double t = bench::NowMs();
    const auto lap = [&t] {
        const double now = bench::NowMs(), spent = now - t;
        t = now;
        return spent;
    };
    qm::TApplication app;
    app.SetTitle("Quillmark");
    qm::RegisterProgramClasses();
    const double registration = lap();
    qm::TMainForm* form = app.CreateForm<qm::TMainForm>();
    const double creation = lap();
    form->Show();
    const double show = lap();
    const HWND window = form->Handle();
    // The skin starts by a posted message: the first round of the queue.
    Pump();
    const double firstRound = lap();
    const bool regionAfterFirstRound = HasRegion(window);
    const double deadline = bench::NowMs() + 10000;
    while (!HasRegion(window) && bench::NowMs() < deadline) {
        Pump();
        if (!HasRegion(window)) MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
    const double skinned = lap();
    UpdateWindow(window);
    Pump();
    const double painted = lap();
    std::printf("before-main %.1f  register %.1f  create-form %.1f  show %.1f  until-region %.1f  first-paint %.1f"
                "  total %.1f ms%s%s\n",
                beforeMain, registration, creation, show, firstRound + skinned, painted,
                beforeMain + registration + creation + show + firstRound + skinned + painted,
                regionAfterFirstRound ? "" : "  (region after the first round of messages)",
                HasRegion(window) ? "" : "  (no region)");
    std::fflush(stdout);
    return 0;
}
