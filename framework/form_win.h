#pragma once
// Top-level windows read from a stored description.
#include <string>
#include <vector>

#include "framework/control_win.h"

namespace qm {

class TMainMenu;
class TMenuItem;

enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
enum TBorderIcon { biSystemMenu, biMinimize, biMaximize, biHelp };
enum TPosition { poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter, poDesktopCenter,
                 poMainFormCenter, poOwnerFormCenter };
enum TFormStyle { fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop };
enum TCloseAction { caNone, caHide, caFree, caMinimize };

using TModalResult = int;
constexpr TModalResult mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5, mrYes = 6,
                       mrNo = 7;

class TForm : public TWinControl {
    QM_CLASS_INFO
public:
    explicit TForm(TComponent* owner);
    ~TForm() override;

    TFormBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TFormBorderStyle v);
    unsigned BorderIcons() const { return borderIcons_; }
    void SetBorderIcons(unsigned v);
    TPosition Position() const { return position_; }
    void SetPosition(TPosition v) { position_ = v; }
    TFormStyle FormStyle() const { return formStyle_; }
    void SetFormStyle(TFormStyle v);
    int ClientWidth() const { return clientWidth_; }
    void SetClientWidth(int v);
    int ClientHeight() const { return clientHeight_; }
    void SetClientHeight(int v);
    bool KeyPreview() const { return keyPreview_; }
    void SetKeyPreview(bool v) { keyPreview_ = v; }

    // The menu bar (not owned); null: none. MDI children show none.
    TMainMenu* Menu() const { return menu_; }
    void SetMenu(TMainMenu* menu);
    // Right-to-left reading: the caption, scroll bars and menu mirrored.
    bool RightToLeft() const { return rightToLeft_; }
    void SetRightToLeft(bool v);

    // MDI: an fsMDIForm holds its children in an "MDIClient" window; an
    // fsMDIChild is created inside the application main form's MDI client.
    HWND ClientHandle() const { return mdiClient_; }
    // The submenu that lists the open MDI children (set before the window exists).
    TMenuItem* WindowMenu() const { return windowMenu_; }
    void SetWindowMenu(TMenuItem* item);
    TForm* ActiveMDIChild() const;
    int MDIChildCount() const;
    TForm* MDIChildren(int index) const;
    void Cascade();
    void Tile(bool vertical = false);
    void ArrangeIcons();
    void Next();
    void Previous();

    void Show();
    void Hide() { SetVisible(false); }
    // Shows the form and runs messages until its modal result is set and
    // OnCloseQuery and OnClose let it close (caNone keeps it open). With
    // close action caFree the form frees itself (Release) after returning.
    TModalResult ShowModal();
    // A modal form gets the modal result cancel; any other asks OnCloseQuery,
    // then OnClose, and hides (caHide), frees itself (caFree) or stays (caNone).
    void Close();
    // Frees the form once the message loop reaches it: safe from inside the
    // form's own handlers, where deleting it at once would not be.
    void Release();
    bool Modal() const { return modal_; }
    TModalResult ModalResult() const { return modalResult_; }
    void SetModalResult(TModalResult r) { modalResult_ = r; }
    // The window that owns this one (stays below it); null: none.
    void SetOwnerWindow(HWND owner) { ownerWindow_ = owner; }

    // Reads this form's stored description from the program's resources
    // (type RCDATA, named after the class) and fires OnCreate.
    void ReadFromResource();
    void ReadFromText(const std::string& text);

    TNotifyEvent OnCreate;
    TNotifyEvent OnShow;
    TNotifyEvent OnDestroy;
    Event<TObject*, TCloseAction&> OnClose;
    Event<TObject*, bool&> OnCloseQuery;

    // Settles the window's size and place from the client size and Position.
    void UpdateBounds();

protected:
    void CreateParamsFor(CreateParams& params) override;
    void PlaceForCreation(const CreateParams& p) override;
    void HandleCreated() override;
    bool Dispatch(TMessage& m) override;
    // Runs after the description is read and before OnCreate.
    virtual void DoCreate();

    void WmClose(TMessage& m);
    void WmDestroy(TMessage& m);
    void WmActivate(TMessage& m);
    void WmCommand(TMessage& m);
    void CmRelease(TMessage& m);
    void CmMenuChanged(TMessage& m);
    void WmMeasureItem(TMessage& m);
    void WmDrawItem(TMessage& m);

    void DefaultHandler(TMessage& m) override;
    void DestroyWindowHandle(HWND hwnd) override;

private:
    bool CloseQuery();
    // The closing steps of a modal form once its modal result is set.
    TCloseAction CloseModal();
    // Enter (IDOK) and Escape (IDCANCEL) from the dialog navigation.
    bool DialogCommand(TWinControl& parent, WPARAM id);
    bool IsMdiChild() const { return formStyle_ == fsMDIChild; }
    // The window's place and size for a frame of the given size: the client
    // size and Position decide, what they leave open keeps width and height.
    RECT PlannedBounds(int width, int height, int frameWidth, int frameHeight) const;
    void CreateMdiClient();
    std::vector<TForm*> MdiChildList() const;

    TFormBorderStyle borderStyle_ = bsSizeable;
    unsigned borderIcons_ = (1u << biSystemMenu) | (1u << biMinimize) | (1u << biMaximize);
    TPosition position_ = poDefaultPosOnly;
    TFormStyle formStyle_ = fsNormal;
    int clientWidth_ = 0;
    int clientHeight_ = 0;
    bool keyPreview_ = false;
    bool modal_ = false;
    TModalResult modalResult_ = mrNone;
    HWND ownerWindow_ = nullptr;
    TMainMenu* menu_ = nullptr;
    bool rightToLeft_ = false;
    HWND mdiClient_ = nullptr;
    TMenuItem* windowMenu_ = nullptr;
};

// The form whose window is active on this thread, for dialog navigation.
TForm* ActiveForm();

// Keys that act before the dialog navigation sees them: the shortcuts of the
// menu bar of the message's form (and of its MDI frame), and the MDI child
// keys (Ctrl+F4, Ctrl+F6). True when the message was used.
bool TranslateFormKeys(MSG& msg);

// Every form of the process that exists, in order of creation, whoever made
// it (the application, a component's own windows, a dialog made on the fly)
// and whether or not it has an owner. A copy: walkers may free forms.
std::vector<TForm*> LiveForms();
// The form whose window this is, or null.
TForm* FindForm(HWND window);

} // namespace qm
