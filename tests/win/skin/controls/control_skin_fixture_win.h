// The common ground of the control-skin tests on real windows: the stored
// skin loaded and the control skins installed, a framework form or a plain
// host window to put controls on, and a form skin started on either.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <memory>
#include <vector>

#include "base/handles_win.h"
#include "framework/form_win.h"
#include "framework/private_messages.h"
#include "skin/controls/control_skinner_win.h"
#include "skin/frame/win_skin_form_win.h"
#include "skin/skin_objects_win.h"
#include "tests/win/skin/skin_test_support_win.h"

namespace qm::test {

// Runs every message waiting in this thread's queue.
void Pump();

// Runs the action from a thread timer after ms, also inside a modal loop
// (from the window test support, whose Pump would clash with the one above).
void RunLater(DWORD ms, std::function<void()> action);
// The pixels of a screen area, row by row from the top (also from the window
// test support).
std::vector<COLORREF> ScreenPixels(const RECT& area);

// A client pixel after the window has repainted itself, background included
// (and its child windows too with children).
COLORREF ClientPixel(HWND window, int x, int y, bool children = false);

// Base is ::testing::Test or a parameterised test.
template <class Base = ::testing::Test>
class ControlSkinFixture : public Base {
protected:
    void SetUp() override {
        InstallControlSkins();
        ASSERT_TRUE(LoadPacked(data_, LunaMetallicSkin())) << "the stored skin loads";
    }
    void TearDown() override {
        skin_.reset();
        form_.reset();
        host_.Reset();
        if (hostClass_ != nullptr) UnregisterClassW(hostClass_, GetModuleHandleW(nullptr));
        hostClass_ = nullptr;
        Pump();
        RegisterControlSkinner(nullptr);
    }

    // A form placed where the pixels read are on the screen; nullptr leaves
    // the form's own caption.
    void MakeForm(const char* caption, int clientWidth, int clientHeight) {
        form_ = std::make_unique<TForm>(nullptr);
        if (caption != nullptr) form_->SetCaption(caption);
        form_->SetClientWidth(clientWidth);
        form_->SetClientHeight(clientHeight);
        form_->SetPosition(poDesigned);
        form_->SetLeft(30);
        form_->SetTop(30);
    }

    // A control of the form; nullptr keeps the control's own caption.
    template <class T>
    T* Add(int left, int top, int width, int height, const char* caption = nullptr) {
        auto* control = new T(form_.get());
        control->SetParent(form_.get());
        control->SetBounds(left, top, width, height);
        if (caption != nullptr) control->SetCaption(caption);
        return control;
    }

    void ShowForm() {
        form_->Show();
        Pump();
    }

    // Starts the form skin on the form; the caller pumps or repaints as its checks need.
    void StartFormSkin() {
        skin_ = std::make_unique<TWinSkinForm>(form_->Handle(), GetModuleHandleW(nullptr), "");
        skin_->Attach(data_, form_.get());
        SendMessageW(form_->Handle(), CM_SKINSTART, 0, 1000);
    }

    // A visible top-level window of a class of its own, face-coloured, whose
    // children have no control objects; the class goes with the window.
    HWND OpenHost(const wchar_t* className, DWORD style, int width, int height, WNDPROC proc = DefWindowProcW) {
        WNDCLASSW wc{};
        wc.lpfnWndProc = proc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = className;
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        RegisterClassW(&wc);
        hostClass_ = className;
        host_ = WindowHandle(CreateWindowExW(0, className, L"Host", style | WS_VISIBLE, 40, 40, width, height, nullptr,
                                             nullptr, wc.hInstance, nullptr));
        return host_.Get();
    }

    // Starts the form skin on the host window, which has no form object.
    void SkinHost() {
        skin_ = std::make_unique<TWinSkinForm>(host_.Get(), GetModuleHandleW(nullptr), "");
        skin_->Attach(data_, nullptr);
        SendMessageW(host_.Get(), CM_SKINSTART, 0, 1000);
        Pump();
    }

    const TSkinObjects& Objects() { return SkinObjects(data_); }

    SkinEngineScope engine_;
    TSkinData data_{nullptr};
    std::unique_ptr<TForm> form_;
    WindowHandle host_;
    const wchar_t* hostClass_ = nullptr;
    std::unique_ptr<TWinSkinForm> skin_;
};

}  // namespace qm::test
