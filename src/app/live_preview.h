#pragma once
#include "hosts/preview/issue_preview.h"

// What the live preview takes from authoring and the program; null in a
// build without it (the web page).
extern const PreviewHooks* const LivePreview;
