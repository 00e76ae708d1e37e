#pragma once

#include "engine/core/object.h"
#include "engine/ui/button.h"

namespace zorvik {

// A pop-up that shows a feed ad keeps its claim button disabled and its close button hidden
// until the ad has been on screen for "FeedAdDelaySeconds", so the ad is not tapped by mistake.
void LockForFeedAd(const engine::Ref<engine::Button>& claim,
                   const engine::Ref<engine::Button>& close);

}  // namespace zorvik
