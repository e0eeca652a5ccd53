#pragma once

#include <QString>
#include <QStringList>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/forms.h"

class QLineEdit;
class QWidget;

namespace quotarium {

// A time-of-day box shows its two fields as "hh:mm", in this mask.
inline constexpr std::string_view kTimeOfDayMask = "00:00";

// The widgets of one field of a form, made for the field's kind. Each shows
// the field's value, writes what the person typed back into the description
// and takes what the script automation types, so that nothing else needs to
// know which widget a kind uses.
class FieldEditor {
public:
    virtual ~FieldEditor() = default;
    FieldEditor(const FieldEditor&) = delete;
    FieldEditor& operator=(const FieldEditor&) = delete;

    // The field's place in the description's fields, and its key.
    std::size_t index() const { return m_index; }
    const std::string& key() const { return m_key; }

    // The widget the layout places: the editor, or the text of a fixed text.
    virtual QWidget* placed() const { return widget(); }
    // The widget that holds the value and takes the focus; nullptr for a
    // fixed text. The minutes of a time share the box of their hours.
    virtual QWidget* widget() const = 0;
    // The widgets Tab stops at, in order.
    virtual std::vector<QWidget*> tabStops() const { return {widget()}; }

    // Sets the widgets from the field in `form`: enabled, value, items.
    void show(const FormDescription& form);
    // Writes what the widget holds into the field in `form`, unless the field
    // is disabled.
    void collect(FormDescription& form) const;
    // Shows what the field in `accepted` holds, `accepted` being the
    // description once FormDescription::enter took `typed` for field `name`,
    // as though the person had typed it. Returns "" or, changing nothing,
    // why it cannot be done.
    virtual std::string enter(const FormDescription& accepted, std::string_view name,
                              std::string_view typed) = 0;

protected:
    FieldEditor(const FormDescription& form, std::size_t index);

    const FormField& fieldIn(const FormDescription& form) const { return form.fields()[m_index]; }

    // The field's value into the widgets; `form` for what a field shows of
    // the fields beside it.
    virtual void showValue(const FormField& field, const FormDescription& form) = 0;
    virtual void write(FormDescription& form) const = 0;

private:
    std::size_t m_index = 0;  // in the description's fields
    std::string m_key;
};

// What the dialog has settled about a field before its widgets are made.
struct FieldEditorSetting {
    QWidget* parent = nullptr;      // the widget the editor stands in
    QString label;                  // the field's label, its mnemonic marked
    QStringList choices;            // a radio group's choices, their mnemonics marked
    QLineEdit* hoursBox = nullptr;  // the time box whose hours a time's minutes join
    bool unit = false;              // a fixed text shown just after the field before it
};

// The editor of field `index` of `form`, as its kind asks.
std::unique_ptr<FieldEditor> makeFieldEditor(const FormDescription& form, std::size_t index,
                                             const FieldEditorSetting& setting);

}  // namespace quotarium
