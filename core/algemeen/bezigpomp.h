#pragma once

// Lets pending timers, repaints and other notices of the window system run while the program is
// busy (a statement, a booking, a batch): busy is not deaf to the screen. The user's keys and
// clicks are held back: they wait until the action under way has ended and are then handled in
// order, each where the focus is once the one before it has been handled, as if typed slowly. A
// barcode scanner that types a whole article number and Enter in milliseconds so never has its
// keys handled in the middle of the statement its previous Enter started.
void LaatWachtendeBerichtenToe();
