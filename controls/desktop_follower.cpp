#include "desktop_follower.h"

namespace pylo {

namespace {
void TellBelow(wxWindow& top, void (DesktopFollower::*change)())
{
    for (wxWindow* child : top.GetChildren()) {
        if (auto* follower = dynamic_cast<DesktopFollower*>(child)) (follower->*change)();
        TellBelow(*child, change);
    }
}
}  // namespace

void FollowThemeBelow(wxWindow& top) { TellBelow(top, &DesktopFollower::FollowTheme); }
void FollowTextSizeBelow(wxWindow& top) { TellBelow(top, &DesktopFollower::FollowTextSize); }

}  // namespace pylo
