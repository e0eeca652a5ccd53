/*
 * Shows the watch-list properties form, filled from the Stockwatch. Connection edits and the
 * chosen update source live in locals that the source buttons change while the form is open. Only
 * OK writes the form's values and those locals back, and it returns true; any other button leaves
 * the Stockwatch untouched and returns false.
 */
#include "doc/stockwatch_properties.h"

#include <charconv>
#include <string>

#include "model/stockwatch.h"
#include "platform/form_host.h"
#include "platform/forms.h"
#include "update/connection_forms.h"

namespace quotarium {

namespace {

constexpr const char* kIntraDayLabel = "Intra Day History";
constexpr const char* kDailyLabel = "Daily Extended History";
constexpr const char* kCostsGroup = "Dealing Costs";
constexpr const char* kCommissionLabel = "Commission";
constexpr const char* kStampDutyLabel = "Stamp Duty";
constexpr const char* kCommissionKindLabel = "Commission type";
constexpr const char* kSourceGroup = "Select Update Type";
constexpr const char* kSelectedLabel = "Currently selected:";
// Index values of the commission-type radio buttons, in the order of their labels.
constexpr int kPercentage = 0;
constexpr int kFixedPrice = 1;
// A fixed commission is stored in pence but shown in pounds.
constexpr double kPencePerPound = 100;

// A type outside the known range is shown as None.
std::string sourceName(int updateType) {
    if (updateType < kUpdateNone || updateType > kUpdateYahoo) {
        return kUpdateSourceNames[kUpdateNone];
    }
    return kUpdateSourceNames[updateType];
}

// The decimal a float was set from (0.1, not 0.100000001490116), so that the
// form shows what the person typed last time.
double asDecimal(float value) {
    // to_chars writes a float's shortest round-trip digits, and parsing those as a double keeps
    // that decimal. For example, 0.1f gives "0.1" and then 0.1. If to_chars fails, the plain
    // widening conversion stands.
    char buffer[32];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    double decimal = value;
    if (error == std::errc{}) {
        std::from_chars(buffer, end, decimal);
    }
    return decimal;
}

}  // namespace

bool editStockwatchProperties(Stockwatch& stockwatch, FormHost& forms, FileChooser& files,
                              const FinanceQuoteMethodLister& listMethods) {
    // The form keeps the connection details and the source until OK.
    EsiConnection esi{stockwatch.esiPage, stockwatch.esiUser, stockwatch.esiPassword,
                      stockwatch.esiService};
    std::string hswtFile = stockwatch.hswtFile;
    int source = stockwatch.updateType;

    bool fixedPrice = !stockwatch.commissionIsPercent;
    // For example, a fixed commission of 1250 pence is shown as 12.5.
    double commission = fixedPrice ? asDecimal(stockwatch.commission) / kPencePerPound
                                   : asDecimal(stockwatch.commission);

    FormDescription form(kStockwatchPropertiesTitle);
    form.addInteger(kIntraDayLabel, stockwatch.intraDayHistory(), 1, 9999)
        .addUnit("Snapshots")
        .addInteger(kDailyLabel, stockwatch.dailyHistoryDays(), 0, 999)
        .addUnit("Days")
        .beginGroup(kCostsGroup)
        .addNumber(kCommissionLabel, commission, 0, 100)
        .addNumber(kStampDutyLabel, asDecimal(stockwatch.stampDutyPercent), 0, 100)
        .addUnit("%")
        .addRadioGroup(kCommissionKindLabel, {"Percentage", "Fixed Price \xa3"},
                       fixedPrice ? kFixedPrice : kPercentage)
        .endGroup()
        .beginGroup(kSourceGroup)
        .addReadOnlyText(kSelectedLabel, sourceName(source));

    // Builds a button callback that records `updateType` as the source and refreshes the read-only
    // text.
    auto choose = [&source](int updateType) {
        return [&source, updateType](FormDescription& shown) {
            source = updateType;
            shown.setText(kSelectedLabel, sourceName(source));
        };
    };
    form.addAction("None", choose(kUpdateNone), Validation::Skip);
    form.addAction(
        "ESI",
        [&](FormDescription& shown) {
            // The ESI form edits the local copy. The source changes only when that form is
            // accepted, but the text is refreshed either way.
            if (editEsiConnection(forms, esi)) {
                source = kUpdateEsi;
            }
            shown.setText(kSelectedLabel, sourceName(source));
        },
        Validation::Skip);
    form.addAction(
        "HSWT",
        [&](FormDescription& shown) {
            // As with ESI, only an accepted HSWT form switches the source; hswtFile keeps whatever
            // that form left in it.
            if (editHswtConnection(forms, files, hswtFile, listMethods)) {
                source = kUpdateHswt;
            }
            shown.setText(kSelectedLabel, sourceName(source));
        },
        Validation::Skip);
    form.addAction("Yahoo", choose(kUpdateYahoo), Validation::Skip);
    form.endGroup().addOkCancel();

    // Any button but OK discards everything, including connection edits, since those went only to
    // the locals.
    if (forms.runForm(form) != kOkButton) {
        return false;
    }
    stockwatch.setIntraDayHistory(static_cast<int>(form.integer(kIntraDayLabel)));
    stockwatch.setDailyHistoryDays(static_cast<int>(form.integer(kDailyLabel)));
    // The connection details are written back whichever source is selected.
    stockwatch.setHswtFile(hswtFile);
    stockwatch.setEsiSettings(esi.page, esi.user, esi.password, esi.service);
    bool percentage = form.choice(kCommissionKindLabel) == kPercentage;
    double entered = form.number(kCommissionLabel);
    // The reverse of the scaling above: a fixed 12.5 pounds is stored as 1250 pence.
    stockwatch.commission = static_cast<float>(percentage ? entered : entered * kPencePerPound);
    stockwatch.commissionIsPercent = percentage;
    stockwatch.stampDutyPercent = static_cast<float>(form.number(kStampDutyLabel));
    stockwatch.updateType = source;
    return true;
}

}  // namespace quotarium
