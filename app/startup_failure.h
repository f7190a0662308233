#pragma once
// What start-up does when the session store cannot be used: nothing else is shown.

class StoreUnavailable;

// Tells the user which folder cannot be written (a message box, and the error output for a run
// without a desktop) and gives the exit status for main, which is not 0.
int reportStoreUnavailable(const StoreUnavailable& unavailable);
