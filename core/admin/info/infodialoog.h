#pragma once

// The Info box: the splash window with its version panel, shown modally.
void ToonInfo();
