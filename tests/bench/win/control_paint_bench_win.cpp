// The cost of the control skins: one skinned WM_PAINT of each framework
// control kind that has a control skin against the control's own paint
// unskinned, and the first paint of the gallery's busiest window (the
// framework controls, every family on its pages) skinned against the same
// window unskinned. Prints medians and their ratios, measured in one run; it
// reports, it never judges.
//
//   control_paint_bench.exe [--runs N]
//
// Run it where GDI works, e.g. after `source tools/wine-env.sh;
// qm_start_display; qm_init_prefix`.
#include <windows.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/application_win.h"
#include "framework/button_win.h"
#include "framework/check_controls_win.h"
#include "framework/date_time_picker_win.h"
#include "framework/edit_win.h"
#include "framework/form_win.h"
#include "framework/glyph_buttons_win.h"
#include "framework/header_control_win.h"
#include "framework/list_controls_win.h"
#include "framework/list_view_win.h"
#include "framework/private_messages.h"
#include "framework/progress_bar_win.h"
#include "framework/radio_group_win.h"
#include "framework/range_controls_win.h"
#include "framework/scroll_box_win.h"
#include "framework/speed_button_win.h"
#include "framework/static_controls_win.h"
#include "framework/status_bar_win.h"
#include "framework/tab_controls_win.h"
#include "framework/tab_set_win.h"
#include "framework/tool_bar_win.h"
#include "gallery/controls_forms_win.h"
#include "skin/controls/control_skinner_win.h"
#include "skin/frame/win_skin_form_win.h"
#include "skin/skin_data.h"
#include "skin/skin_engine_win.h"
#include "tests/bench/win/bench_support_win.h"

namespace {

using bench::Median;
using bench::MedianOfBatches;
using bench::NowMs;
using bench::Pump;
using bench::StoredSkin;
using qm::TForm;
using qm::TWinControl;

// One control of a kind on the form, in the state the skin draws most of.
using MakeControl = std::function<TWinControl*(TForm*)>;

// The form is both the constructor's argument and the parent; every control sits at (10, 10) in
// the client with the given size.
template <class T>
T* Place(TForm* form, int width, int height) {
    auto* c = new T(form);
    c->SetParent(form);
    c->SetBounds(10, 10, width, height);
    return c;
}

template <class T>
MakeControl Captioned(int width, int height) {
    // Width and height are captured by value, so the factory stays usable after Captioned returns.
    return [=](TForm* form) {
        T* c = Place<T>(form, width, height);
        c->SetCaption("Download");
        return c;
    };
}

qm::StringVector Lines(int count) {
    qm::StringVector lines;
    for (int i = 1; i <= count; ++i) lines.push_back("Line " + std::to_string(i));
    return lines;
}

// Pairs the name printed in the row with the factory that builds the control.
struct Kind {
    const char* name;
    MakeControl make;
};

// ControlRows calls each factory twice, once per host, so the plain and the skinned control are
// built alike.
std::vector<Kind> Kinds() {
    return {
        {"button", Captioned<qm::TButton>(100, 25)},
        {"bit button", Captioned<qm::TBitBtn>(100, 25)},
        {"speed button", Captioned<qm::TSpeedButton>(100, 25)},
        {"menu button", Captioned<qm::TMenuButton>(100, 25)},
        {"check box", [](TForm* f) {
             auto* c = Captioned<qm::TCheckBox>(150, 17)(f);
             static_cast<qm::TCheckBox*>(c)->SetChecked(true);
             return c;
         }},
        {"radio button", [](TForm* f) {
             auto* c = Captioned<qm::TRadioButton>(150, 17)(f);
             static_cast<qm::TRadioButton*>(c)->SetChecked(true);
             return c;
         }},
        {"group box", Captioned<qm::TGroupBox>(200, 80)},
        {"radio group", [](TForm* f) {
             auto* c = Place<qm::TRadioGroup>(f, 200, 80);
             c->SetCaption("Download");
             c->Items().SetLines({"First", "Second"});
             // Item 0 is selected so the group draws one checked button.
             c->SetItemIndex(0);
             return c;
         }},
        {"panel", Captioned<qm::TPanel>(200, 40)},
        {"edit", [](TForm* f) {
             auto* c = Place<qm::TEdit>(f, 150, 21);
             c->SetText("Download");
             return c;
         }},
        {"memo", [](TForm* f) {
             auto* c = Place<qm::TMemo>(f, 200, 80);
             // Twenty lines together with both scroll bars give the memo scroll bars to draw as
             // well as text.
             c->SetScrollBars(qm::ssBoth);
             c->Lines().SetLines(Lines(20));
             return c;
         }},
        {"combo box", [](TForm* f) {
             auto* c = Place<qm::TComboBox>(f, 150, 21);
             c->Items().SetLines({"Apple", "Banana", "Cherry"});
             c->SetItemIndex(0);
             return c;
         }},
        {"list box", [](TForm* f) {
             auto* c = Place<qm::TListBox>(f, 150, 80);
             c->Items().SetLines(Lines(40));
             return c;
         }},
        {"check list box", [](TForm* f) {
             auto* c = Place<qm::TCheckListBox>(f, 150, 80);
             c->Items().SetLines(Lines(40));
             return c;
         }},
        {"list view", [](TForm* f) { return Place<qm::TListView>(f, 200, 80); }},
        {"scroll bar", [](TForm* f) { return Place<qm::TScrollBar>(f, 200, 17); }},
        {"track bar", [](TForm* f) { return Place<qm::TTrackBar>(f, 200, 40); }},
        {"up-down", [](TForm* f) { return Place<qm::TUpDown>(f, 17, 21); }},
        {"progress bar", [](TForm* f) {
             auto* c = Place<qm::TProgressBar>(f, 200, 16);
             c->SetPosition(60);
             return c;
         }},
        {"page control", [](TForm* f) {
             auto* c = Place<qm::TPageControl>(f, 200, 80);
             // Pages get the form as their constructor argument and join the control through
             // SetPageControl; tab 0 is then selected.
             for (const char* caption : {"First", "Second"}) {
                 auto* page = new qm::TTabSheet(f);
                 page->SetCaption(caption);
                 page->SetPageControl(c);
             }
             c->SetTabIndex(0);
             return c;
         }},
        {"tab set", [](TForm* f) { return Place<qm::TTabSet>(f, 200, 21); }},
        {"header", [](TForm* f) { return Place<qm::THeaderControl>(f, 200, 20); }},
        {"status bar", [](TForm* f) { return Place<qm::TStatusBar>(f, 200, 20); }},
        {"tool bar", [](TForm* f) { return Place<qm::TToolBar>(f, 200, 26); }},
        {"date-time", [](TForm* f) { return Place<qm::TDateTimePicker>(f, 150, 21); }},
        {"scroll box", [](TForm* f) { return Place<qm::TScrollBox>(f, 200, 80); }},
    };
}

// A form at `left` holding one control, shown and painted.
std::unique_ptr<TForm> MakeHost(int left) {
    // The hosts differ only in left (10 for the plain one, 400 for the skinned one), so the two
    // 240 x 120 clients do not overlap.
    auto form = std::make_unique<TForm>(nullptr);
    form->SetCaption("Controls");
    form->SetPosition(qm::poDesigned);
    form->SetLeft(left);
    form->SetTop(20);
    form->SetClientWidth(240);
    form->SetClientHeight(120);
    return form;
}

// The form skin started on the form, as the skin manager starts it.
std::unique_ptr<qm::TWinSkinForm> SkinForm(TForm& form, qm::TSkinData& data) {
    // The form skin is attached to the existing window handle, and CM_SKINSTART is sent
    // synchronously.
    auto skin = std::make_unique<qm::TWinSkinForm>(form.Handle(), GetModuleHandleW(nullptr), "");
    skin->Attach(data, &form);
    SendMessageW(form.Handle(), qm::CM_SKINSTART, 0, 1000);
    // Pumping dispatches the messages the start queued before any timing begins.
    Pump();
    return skin;
}

// Milliseconds per paint (invalidate and update), as the median of batches.
double TimePaint(HWND control, int runs) {
    return MedianOfBatches(runs, [control](int) {
        // Each step ignores k, invalidates the whole control with erase and paints it at once
        // through UpdateWindow.
        InvalidateRect(control, nullptr, TRUE);
        UpdateWindow(control);
    });
}

void ControlRows(qm::TSkinData& data, int runs) {
    std::printf("%-16s %12s %12s %8s\n", "control", "system ms", "skinned ms", "ratio");
    for (const Kind& kind : Kinds()) {
        // A fresh pair of hosts for each kind; both are destroyed when the iteration ends.
        auto plain = MakeHost(10);
        auto skinned = MakeHost(400);
        TWinControl* own = kind.make(plain.get());
        TWinControl* other = kind.make(skinned.get());
        plain->Show();
        skinned->Show();
        Pump();
        // The skin starts only after both hosts are shown. The full redraw with children and the
        // pump then make the first skinned paint happen before the timed batches.
        auto skin = SkinForm(*skinned, data);
        RedrawWindow(skinned->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        Pump();
        const double system = TimePaint(own->Handle(), runs);
        const double painted = TimePaint(other->Handle(), runs);
        // The ratio is skinned over system, e.g. 0.20 ms against 0.10 ms prints 2.00, and it is 0
        // when the system median is 0. "(not skinned)" marks a control the form skin has no
        // control skin for, whose row then compares two plain paints.
        std::printf("%-16s %12.4f %12.4f %8.2f%s\n", kind.name, system, painted, system > 0 ? painted / system : 0.0,
                    skin->FindControlSkin(other->Handle()) ? "" : "  (not skinned)");
        // Flushing after each row shows progress during a long run.
        std::fflush(stdout);
        // Unskin detaches the skin before the skin object and then the hosts are destroyed at the
        // end of the iteration.
        skin->Unskin();
    }
}

// The first whole paint of a freshly made gallery window of every framework
// control: frame, pages and controls.
double FirstPaintOfBusiestWindow(qm::TSkinData* data) {
    auto form = std::make_unique<qm::TFrameworkControlsForm>(nullptr);
    form->OnClose = nullptr;
    // The handle is made before showing, so the skin can attach to a real window; attaching and
    // starting stay outside the timed part.
    form->HandleNeeded();
    std::unique_ptr<qm::TWinSkinForm> skin;
    if (data) {
        skin = std::make_unique<qm::TWinSkinForm>(form->Handle(), GetModuleHandleW(nullptr), "");
        skin->Attach(*data, form.get());
        SendMessageW(form->Handle(), qm::CM_SKINSTART, 0, 1000);
    }
    const double start = NowMs();
    form->Show();
    // Frame, erase, update-now and all-children together paint the whole window synchronously, and
    // GdiFlush adds GDI's pending batch to the time.
    RedrawWindow(form->Handle(), nullptr, nullptr,
                 RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    Pump();
    GdiFlush();
    const double spent = NowMs() - start;
    // Unskin runs while the form still exists, before the form is destroyed on return.
    if (skin) skin->Unskin();
    return spent;
}

void BusiestWindowRow(qm::TSkinData& data, int runs) {
    // The skin's images of every kind are made on first use: once, before timing.
    FirstPaintOfBusiestWindow(&data);
    std::vector<double> plain, skinned;
    // Plain and skinned runs alternate, so any drift during the run affects both columns alike.
    for (int i = 0; i < runs; ++i) {
        plain.push_back(FirstPaintOfBusiestWindow(nullptr));
        skinned.push_back(FirstPaintOfBusiestWindow(&data));
    }
    const double system = Median(plain), painted = Median(skinned);
    std::printf("\n%-16s %12s %12s %8s\n", "first paint", "unskinned ms", "skinned ms", "ratio");
    std::printf("%-16s %12.2f %12.2f %8.2f\n", "busiest window", system, painted, system > 0 ? painted / system : 0.0);
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    // Without --runs, 30 runs are used.
    const int runs = bench::RunsArgument(argc, argv, 30);
    const std::vector<uint8_t> packed = StoredSkin();
    if (packed.empty()) {
        std::printf("control_paint_bench: the stored skin is missing from this tool\n");
        return 1;
    }
    qm::TApplication app;
    app.SetTitle("Control paint bench");
    // The engine and the control skins are installed before the skin data loads and before any
    // form is made.
    qm::InstallSkinEngine();
    qm::InstallControlSkins();
    // A refused skin's message is printed instead of shown.
    qm::SkinHooks().showMessage = [](const std::string& text) { std::printf("skin refused: %s\n", text.c_str()); };
    qm::TSkinData data(nullptr);
    // The packed bytes go into the skin stream, and LoadSkinData reads them from there.
    data.SkinStream().Write(packed.data(), static_cast<int64_t>(packed.size()));
    if (!data.LoadSkinData()) {
        std::printf("control_paint_bench: the skin did not load\n");
        return 1;
    }
    ControlRows(data, runs);
    // The busiest-window row uses a third of the runs, at least 3: e.g. 30 gives 10 and 6 gives 3.
    BusiestWindowRow(data, std::max(3, runs / 3));
    return 0;
}
