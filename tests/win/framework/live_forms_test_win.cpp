// The list of every live form of the process, whoever made it.
#include <gtest/gtest.h>

#include <algorithm>

#include "framework/form_win.h"

namespace qm {
namespace {

// Searches a fresh copy of the list on each call.
bool Listed(TForm* form) {
    const std::vector<TForm*> forms = LiveForms();
    return std::find(forms.begin(), forms.end(), form) != forms.end();
}

TEST(LiveForms, EveryFormFromItsCreationToItsDestruction) {
    // Sizes are compared to the count at the start, since other forms may already be alive.
    const size_t before = LiveForms().size();
    auto* unowned = new TForm(nullptr);
    auto* owner = new TForm(nullptr);
    auto* owned = new TForm(owner);
    EXPECT_EQ(LiveForms().size(), before + 3);
    EXPECT_TRUE(Listed(unowned)) << "a form made without an owner (an upgrader window)";
    EXPECT_TRUE(Listed(owned)) << "a form owned by another";
    const std::vector<TForm*> forms = LiveForms();
    // owned was made last, so it is at the back.
    EXPECT_EQ(forms.back(), owned) << "in order of creation";
    // Deleting the owner also takes owned out of the list.
    delete owner;
    EXPECT_FALSE(Listed(owner));
    EXPECT_FALSE(Listed(owned)) << "freed with its owner";
    delete unowned;
    EXPECT_EQ(LiveForms().size(), before);
}

TEST(LiveForms, FoundByWindow) {
    TForm form(nullptr);
    // A null window finds no form, and so does a window that belongs to no form.
    EXPECT_EQ(FindForm(nullptr), nullptr);
    form.HandleNeeded();
    // The form is found by its window once the handle has been made.
    EXPECT_EQ(FindForm(form.Handle()), &form);
    EXPECT_EQ(FindForm(GetDesktopWindow()), nullptr);
}

} // namespace
} // namespace qm
