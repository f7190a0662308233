#pragma once
// What the add and edit screens choose from: the business's branches and the role catalogue.

class ProviderContainer;

// Fetches again whichever of the two failed; one still on its way is left alone.
void retryFailedStaffChoices(ProviderContainer& container);
