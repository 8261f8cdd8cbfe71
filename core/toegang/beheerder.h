#pragma once

// Administrators are users whose Rol (rights position 11) is above 0. Whatever changes the
// database set-up, the company settings or every article checks this where it runs.
bool IsBeheerder();

// The same; when the user is no administrator, says "Niet Beschikbaar" and answers false.
bool ControleerBeheerder();
