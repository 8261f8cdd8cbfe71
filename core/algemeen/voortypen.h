#pragma once

// Keys typed before a message box appeared are not meant for it: a scanner's next article behind
// one that was not found must not close the box unread and be lost in it. While a box is shown
// through a guard of this kind, what was typed before it waits; once the box has been closed and
// the action that showed it has ended, it is handled in order where the focus is by then, as all
// keys typed while the program is busy are (bezigpomp.h). The box answers only what is typed while
// it is shown.
class VoorgetypteToetsenWachten
{
public:
    VoorgetypteToetsenWachten();
    ~VoorgetypteToetsenWachten();
    VoorgetypteToetsenWachten(const VoorgetypteToetsenWachten &) = delete;
    VoorgetypteToetsenWachten &operator=(const VoorgetypteToetsenWachten &) = delete;
};

// Keys and clicks kept for after a box and not yet handled.
int VoorgetypteToetsenWachtend();
