#pragma once
// A page control whose tabs are painted from two pictures: "TabBackGround"
// for the tabs and "TabBackGroundActive" for the selected one, each stretched
// over the tab, with the sheet's caption on top. Without a picture a tab
// shows the face colour.
#include "framework/picture.h"
#include "framework/picture_bitmap_win.h"
#include "framework/tab_controls_win.h"

namespace qm {

class TPicturePageControl : public TPageControl {
    QM_CLASS_INFO
public:
    explicit TPicturePageControl(TComponent* owner);
    TPicture& TabBackGround() { return tabBackGround_; }
    TPicture& TabBackGroundActive() { return tabBackGroundActive_; }
    // Call after changing a picture of a shown control.
    void PicturesChanged();

protected:
    void CreateParamsFor(CreateParams& p) override;
    bool Dispatch(TMessage& m) override;
    void CnDrawItem(TMessage& m);

private:
    TPicture tabBackGround_;
    TPicture tabBackGroundActive_;
    PictureBitmap image_;
    PictureBitmap activeImage_;
};

} // namespace qm
