/*
 * Links in a null LivePreview, with which RunReader refuses --watch.
 */
#include "app/live_preview.h"

const PreviewHooks* const LivePreview = nullptr;
