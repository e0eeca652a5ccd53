#pragma once

#include "update/connection_forms.h"

namespace quotarium {

class FileChooser;
class FormHost;
class Stockwatch;

inline constexpr const char* kStockwatchPropertiesTitle = "Edit Stockwatch Properties";

// The names of the update sources as the form shows them, by updateType.
inline constexpr const char* kUpdateSourceNames[] = {"None", "ESI", "HSWT", "Yahoo"};

// "Edit Stockwatch Properties": the history limits, the dealing costs (a fixed
// commission shown and taken in pounds, kept in pence) and the update source,
// whose ESI and HSWT buttons open the connection forms. On OK stores, in this
// order, the two limits (re-trimming every stock), the HSWT file, the ESI
// settings, then the commission, its kind, the stamp duty and the source, and
// returns true. Cancel changes nothing, whatever the connection forms took.
// `listMethods`, when set, lets the HSWT form offer a Finance::Quote source.
bool editStockwatchProperties(Stockwatch& stockwatch, FormHost& forms, FileChooser& files,
                              const FinanceQuoteMethodLister& listMethods = {});

}  // namespace quotarium
