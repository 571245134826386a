#pragma once
#include <vector>

#include "hosts/web/web_page.h"
#include "pc/machine.h"

// A finger on the page's screen as the keys the reader already takes, read
// against what the screen shows: a tap on a bar entry moves there, on an
// entry of the open list moves there and chooses it, on a picture goes on;
// a swipe in an article scrolls by as many lines as the finger went (the
// text follows the finger). Nothing for anything else.
std::vector<KeyPair> GestureKeys(const Machine& machine, const PageEvent& gesture);
