/*
 * Holds the registered form-skin and popup-menu factories in function-local statics, empty until
 * registration; registering replaces the held factory, and the getters return references to it.
 */
#include "skin/manager/skin_factories_win.h"

namespace qm {
namespace {
FormSkinFactory& FormFactory() {
    static FormSkinFactory factory;
    return factory;
}
PopupMenuSkinFactory& PopupFactory() {
    static PopupMenuSkinFactory factory;
    return factory;
}
} // namespace

void RegisterFormSkinFactory(FormSkinFactory factory) { FormFactory() = std::move(factory); }
void RegisterPopupMenuSkinFactory(PopupMenuSkinFactory factory) { PopupFactory() = std::move(factory); }
const FormSkinFactory& RegisteredFormSkinFactory() { return FormFactory(); }
const PopupMenuSkinFactory& RegisteredPopupMenuSkinFactory() { return PopupFactory(); }

} // namespace qm
