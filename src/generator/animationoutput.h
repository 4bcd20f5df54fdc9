// The output of the animation rows 26 to 29: a picture that, once its column reaches it,
// travels from its start box to its arrival point along a motion path (straight, through
// the middle of a page edge, or through a free list of points) with a timed motion tag; or
// a chaser, which keeps running after the page's character and runs the element's end
// action when it catches it. Browsers without timed motion get the same path played by the
// shared script (animmotion). EmitAnimationElement itself is declared with the other
// outputs (elementoutputs.h).
#pragma once

#include "workspace/document/element.h"

#include <string>
#include <vector>

namespace stelvane {

// The arrival point of the record as the editor places it (ArrivalFields::arrivalPoint:
// each text's leading whole number, 0 for none), so that the page moves the element to
// where the editor shows it and gets a number either way.
int ArrivalLeft(const ElementRecord& r);
int ArrivalTop(const ElementRecord& r);

// The free path's points as the path line writes them, each scaled to the window: the
// whole numbers of the first 250 characters only.
std::string FreePathPoints(const std::string& path);

// The page script of a travelling animation (any motion mode but the chaser): its box,
// arrival, middle point and path, between <script> and </script>.
std::vector<std::string> AnimationPathScript(const Element& e, const std::string& id);
// The timed motion tag that moves the box o<id> along path<id>.
std::string AnimationMotionTag(const Element& e, const std::string& id);
// The page script of a chaser: its speed, the action run when it catches the
// character (a statement), and its box.
std::vector<std::string> ChaserScript(const ElementRecord& r, const std::string& id,
                                      const std::string& catchAction);

} // namespace stelvane
