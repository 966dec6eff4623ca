/*
 * Turns a touch on a tab into the list's switch to it.
 */
#include "progression/CardCollectionBtnClickListener.h"

#include "shell/VTSoundHelper.h"

namespace Vantrel {

CardCollectionBtnClickListener::CardCollectionBtnClickListener() { Answer(kClickMessage, [this] { OnClick(); }); }

void CardCollectionBtnClickListener::OnClick() {
    VTSoundHelper::Play("button");
    // Checked after the sound, so touching the shown tab still clicks.
    if (!list || list->tab == tab) return;
    if (tab == CardInnerPannel::Tab::All) {
        list->OnclickAllTypeBtn();
    } else {
        list->OnclickUnlockTypeBtn();
    }
}

}  // namespace Vantrel
