#pragma once

#include <QString>
#include <QStringList>

namespace quotarium {

// The character a label's mnemonic ("&" before it) selects, case folded; a
// null QChar when the label has none ("&&" is a plain "&").
QChar mnemonicOf(const QString& label);

// A label as a person reads it: "&Name" is "Name", "&&" a plain "&".
QString withoutMnemonic(const QString& label);

// The labels of one window, each given a mnemonic that no other of them has,
// so that Alt and that key reaches it. A label that holds one already keeps
// it. The others take, as far as the characters of all allow, the first
// free character of their first word, then of a later word, then any free
// letter, digit or other mark in them; earlier labels get the better
// choices. A label all of whose characters are taken stays as it was.
QStringList withMnemonics(const QStringList& labels);

}  // namespace quotarium
