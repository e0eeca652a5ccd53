#pragma once

namespace quotarium {

struct UpdateContext;

// Updates the document from the saved ESI page named by its hswtFile, then
// runs the alert pass, marks it modified, saves it when the preference says
// so and redraws it, even when the file could not be read (the alert pass
// then judges the same Snapshots again). Logs nothing and sets no status.
void localUpdate(UpdateContext& context);

}  // namespace quotarium
