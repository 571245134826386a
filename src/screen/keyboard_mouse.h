#pragma once

// Looks for the mouse driver.
void InitInput();
