/*
 * Fills the quit dialog's labels once on creation, then waits for one of two buttons: yes ends the
 * running world, no takes the ordinary closing path.
 */
#include "shell/windows/android_dialog.h"

#include "engine/scene/world.h"
#include "shell/settings/settings_manager.h"
#include "shell/windows/sentence.h"

namespace ZeluCore {

void AndroidDialog::Describe(engine::Type<AndroidDialog>& type) {
    type.Field("mTitle", &Self::mTitle)
        .Field("mMessage", &Self::mMessage)
        .Field("mYes", &Self::mYes)
        .Field("mNo", &Self::mNo)
        .Field("_title", &Self::_title)
        .Field("_message", &Self::_message)
        .Field("_yes", &Self::_yes)
        .Field("_no", &Self::_no)
        .Method("OnPositiveButton", &Self::OnPositiveButton)
        .Method("OnNegativeButton", &Self::OnNegativeButton);
}

// A missing label is skipped, and without a settings manager the product name is empty. The
// template's own texts go along as fallbacks, which ShowSentence uses only while there is no
// localization manager.
void AndroidDialog::OnCreated() {
    const auto* settings = SettingsManager::instance;
    const std::string product = settings ? settings->MainSettings().productName : std::string();
    if (_title) ShowSentence(*_title, "android_dialog_title", mTitle);
    if (_message) ShowSentence(*_message, "android_dialog_message", mMessage, {product});
    if (_yes) ShowSentence(*_yes, "yes", mYes);
    if (_no) ShowSentence(*_no, "no", mNo);
}

// No closing animation is played that would report its end later, so the final step follows
// directly in the same call.
void AndroidDialog::CloseWindow() {
    Window::CloseWindow();
    CloseWindowEnd();
}

void AndroidDialog::OnPositiveButton() {
    engine::World::Current().Quit();
}

void AndroidDialog::OnNegativeButton() {
    CloseWindow();
}

}  // namespace ZeluCore
