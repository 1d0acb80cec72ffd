/*
 * Both fades look the view manager up at each call and write one fixed fill, with no state kept
 * here.
 */
#include "game/boot/glue/CameraFade.h"

#include "ui/toolkit/views/UIView.h"
#include "ui/toolkit/views/UIViewManager.h"

namespace Fablewick {

void CameraFade::FadeOut() {
    if (OmbrelUI::UIViewManager* manager = OmbrelUI::UIViewManager::Instance()) manager->SetFrontFill(kFadedOutFill);
}

void CameraFade::FadeIn() {
    if (OmbrelUI::UIViewManager* manager = OmbrelUI::UIViewManager::Instance()) manager->SetFrontFill(0.0f);
}

}  // namespace Fablewick
