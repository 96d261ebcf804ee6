// Message hooks of a control: newest first, taken out by token (also while a
// message runs through them), a hook that frees its control, the framework's
// notifications the skins listen for, and the skin messages that share their
// numbers with reflected notifications.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "framework/button_win.h"
#include "framework/form_win.h"
#include "framework/private_messages.h"

namespace qm {
namespace {

using Log = std::vector<std::string>;
// A private message that only the form and the Logging hooks react to.
constexpr UINT kProbe = WM_APP + 9;

// A form that logs what reaches its own handling.
class ProbeForm : public TForm {
public:
    explicit ProbeForm(Log& log) : TForm(nullptr), log_(log) {}
    // The form's own handling, reached once every hook has passed the message on. It logs what
    // arrives and answers kProbe with 7; for CM_DIALOGCHAR it answers with whatever a test put in
    // answerDialogChar.
    bool Dispatch(TMessage& m) override {
        switch (m.msg) {
        case kProbe: log_.push_back("form"); m.result = 7; return true;
        case CN_NOTIFY: log_.push_back("reflected notify"); return true;
        case CM_ENABLEDCHANGED: log_.push_back(m.wParam ? "enabled" : "disabled"); return true;
        case CM_VISIBLECHANGED: log_.push_back(m.wParam ? "shown" : "hidden"); return true;
        case CM_DIALOGCHAR:
            log_.push_back("dialog char " + std::to_string(m.wParam));
            m.result = answerDialogChar;
            return true;
        default: return TForm::Dispatch(m);
        }
    }
    LRESULT answerDialogChar = 0;

private:
    Log& log_;
};

// Logs its name for kProbe only and always calls next, so the message goes on to older hooks and
// then to the form.
MessageHook Logging(Log& log, const std::string& name) {
    return [&log, name](TMessage& m, const MessageNext& next) {
        if (m.msg == kProbe) log.push_back(name);
        next(m);
    };
}

class ControlHooks : public testing::Test {
protected:
    void SetUp() override {
        form = new ProbeForm(log);
        form->SetBorderStyle(bsSingle);
        form->SetClientWidth(200);
        form->SetClientHeight(100);
        // The window is made here so the SendMessageW in Probe has a target.
        form->HandleNeeded();
    }
    // delete is a no-op when a test has already freed the form and set it to null.
    void TearDown() override { delete form; }
    // Sends kProbe through the real window and returns only what that one message logged; result
    // keeps the answer.
    Log Probe() {
        log.clear();
        result = SendMessageW(form->Handle(), kProbe, 0, 0);
        return log;
    }
    Log log;
    ProbeForm* form = nullptr;
    LRESULT result = 0;
};

TEST_F(ControlHooks, NewestFirstAndTheAnswerComesBack) {
    form->AddMessageHook(Logging(log, "a"));
    form->AddMessageHook(Logging(log, "b"));
    // b was added last, so it runs first.
    EXPECT_EQ(Probe(), (Log{"b", "a", "form"}));
    EXPECT_EQ(result, 7);
    log.clear();
    EXPECT_EQ(form->Perform(kProbe, 0, 0), 7) << "Perform takes the same road";
    EXPECT_EQ(log, (Log{"b", "a", "form"}));
}

TEST_F(ControlHooks, TakenOutByTokenInAnyOrder) {
    const HookToken a = form->AddMessageHook(Logging(log, "a"));
    const HookToken b = form->AddMessageHook(Logging(log, "b"));
    const HookToken c = form->AddMessageHook(Logging(log, "c"));
    form->RemoveMessageHook(b);
    EXPECT_EQ(Probe(), (Log{"c", "a", "form"})) << "the middle one out, the others in their order";
    form->RemoveMessageHook(c);
    form->RemoveMessageHook(a);
    // A token already taken out is ignored.
    form->RemoveMessageHook(a);  // twice: nothing happens
    EXPECT_EQ(Probe(), (Log{"form"}));
}

TEST_F(ControlHooks, AScopedHookLeavesWithItsOwner) {
    {
        ScopedMessageHook scoped(*form, Logging(log, "scoped"));
        EXPECT_TRUE(scoped.Active());
        EXPECT_EQ(Probe(), (Log{"scoped", "form"}));
    }
    EXPECT_EQ(Probe(), (Log{"form"}));
    auto* other = new ProbeForm(log);
    // This hook outlives its control: after the delete it reports inactive, and Reset leaves the
    // freed form alone.
    ScopedMessageHook outlives(*other, Logging(log, "other"));
    delete other;
    EXPECT_FALSE(outlives.Active()) << "the control went first";
    outlives.Reset();  // and nothing is touched
}

TEST_F(ControlHooks, AHookAnswersWithoutPassingOn) {
    form->AddMessageHook(Logging(log, "a"));
    // The hook sets a result without calling next, so neither a nor the form sees kProbe, yet the
    // sender still gets 42.
    form->AddMessageHook([&](TMessage& m, const MessageNext& next) {
        if (m.msg != kProbe) return next(m);
        log.push_back("taken");
        m.result = 42;
    });
    EXPECT_EQ(Probe(), (Log{"taken"}));
    EXPECT_EQ(result, 42);
}

TEST_F(ControlHooks, RemovedWhileTheMessageRunsThroughThem) {
    // The tokens are declared first so the lambda can capture them by reference; b is assigned
    // before any message is sent.
    HookToken a = 0, b = 0;
    a = form->AddMessageHook(Logging(log, "a"));
    b = form->AddMessageHook([&](TMessage& m, const MessageNext& next) {
        if (m.msg == kProbe) {
            log.push_back("b takes out a and itself");
            form->RemoveMessageHook(a);
            form->RemoveMessageHook(b);
        }
        next(m);
    });
    // a was removed before its turn and is skipped for this very message, while the form is still
    // reached.
    EXPECT_EQ(Probe(), (Log{"b takes out a and itself", "form"}));
    EXPECT_EQ(Probe(), (Log{"form"}));
}

TEST_F(ControlHooks, AddedWhileAMessageRunsSeesTheNextOne) {
    form->AddMessageHook([&](TMessage& m, const MessageNext& next) {
        if (m.msg == kProbe && log.size() < 2) {
            log.push_back("adds");
            // A hook added during a message does not run for that message; being newest, it runs
            // first for the next one.
            form->AddMessageHook(Logging(log, "late"));
        }
        next(m);
    });
    EXPECT_EQ(Probe(), (Log{"adds", "form"}));
    log.clear();
    SendMessageW(form->Handle(), kProbe, 0, 0);
    EXPECT_EQ(log.front(), "late");
}

TEST_F(ControlHooks, AHookThatFreesItsControl) {
    form->AddMessageHook([&](TMessage& m, const MessageNext& next) {
        if (m.msg != kProbe) return next(m);
        // The control is freed inside its own hook, yet the result 3 still reaches the sender.
        // Nulling form keeps TearDown from deleting it twice.
        delete form;
        form = nullptr;
        m.result = 3;
    });
    // The handle is read before the send, since the form is gone afterwards.
    const HWND window = form->Handle();
    EXPECT_EQ(SendMessageW(window, kProbe, 0, 0), 3);
    EXPECT_FALSE(IsWindow(window));
}

TEST_F(ControlHooks, SkinMessagesAreNoReflectedNotification) {
    log.clear();
    // With the mark in lParam, the form's handling would have logged "reflected notify" had the
    // mark been ignored.
    EXPECT_EQ(SendMessageW(form->Handle(), CM_SKINDONE, 0, kSkinMessageMark), 0);
    EXPECT_TRUE(log.empty()) << "CM_SKINDONE shares CN_NOTIFY's number and carries the mark";
    SendMessageW(form->Handle(), CN_NOTIFY, 0, 1);
    EXPECT_EQ(log, (Log{"reflected notify"})) << "without the mark it is one";
}

TEST_F(ControlHooks, NotificationsTheSkinsListenFor) {
    auto* button = new TButton(form);
    button->SetParent(form);
    button->SetBounds(10, 10, 80, 24);
    button->AddMessageHook([&](TMessage& m, const MessageNext& next) {
        if (m.msg == CM_ENABLEDCHANGED) log.push_back(m.wParam ? "button enabled" : "button disabled");
        if (m.msg == CM_VISIBLECHANGED) log.push_back(m.wParam ? "button shown" : "button hidden");
        next(m);
    });
    log.clear();
    button->SetEnabled(false);
    // The second call changes nothing, so it must send no notification.
    button->SetEnabled(false);
    button->SetEnabled(true);
    button->SetVisible(false);
    button->SetVisible(true);
    EXPECT_EQ(log, (Log{"button disabled", "button enabled", "button hidden", "button shown"}))
        << "once per change";
}

TEST_F(ControlHooks, AnAltKeyNoControlTookGoesToTheForm) {
    auto* button = new TButton(form);
    button->SetParent(form);
    button->SetBounds(10, 10, 80, 24);
    log.clear();
    form->answerDialogChar = 1;
    // Bit 29 of lParam is the context code, set when Alt is down. No control takes Alt+F, so the
    // form's CM_DIALOGCHAR handling logs the key, 'f' being 102.
    EXPECT_EQ(SendMessageW(button->Handle(), WM_SYSCHAR, 'f', 0x20000000), 0);
    EXPECT_EQ(log, (Log{"dialog char 102"}));
}

} // namespace
} // namespace qm
