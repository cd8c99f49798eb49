/*
 * Walks the window tree depth first, reaching a follower before the windows inside it; `top`
 * itself is skipped.
 */
#include "theme_follower.h"

namespace pylo {

void FollowThemeBelow(wxWindow& top)
{
    for (wxWindow* child : top.GetChildren()) {
        if (auto* follower = dynamic_cast<ThemeFollower*>(child)) follower->FollowTheme();
        FollowThemeBelow(*child);
    }
}

}  // namespace pylo
