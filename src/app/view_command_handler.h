#pragma once

#include "display/quotarium_view.h"

namespace quotarium {

class Clock;
class DocumentManager;

// The commands a document window offers beyond the view's own: editing
// stocks, Snapshots and the memo, holdings, alert settings, graph properties,
// adding a stock and the watch list's properties. Each acts on the view's
// document (Copy Stock on another open one) and, when it changed the data,
// marks that document modified and redraws its views.
CQuotariumView::CommandHandler makeViewCommandHandler(DocumentManager& documents,
                                                      const Clock& clock);

}  // namespace quotarium
