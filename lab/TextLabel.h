#pragma once
// A label of the lab that shows a value or a text and says it to a screen reader: its accessible
// name is its caption and the text it shows ("Kinetic energy: 1307.12"), its whole text is there
// through the text interface, and every change of the text is announced on the bus. A plain label
// with an accessible name of its own would hide its text behind that name.

#include <QLabel>

class TTextLabel : public QLabel {
    Q_OBJECT
public:
    // An empty caption: the name is the text alone.
    explicit TTextLabel(const QString& caption = {}, const QString& text = {});

    // Hides QLabel::setText, so that every change made through this type is announced.
    void setText(const QString& text);

    QString Caption() const { return caption_; }
    // For a label whose caption names what it belongs to, when that changes; announced too.
    void SetCaption(const QString& caption);
    QString PlainText() const; // the text as shown, without markup
    // What a screen reader says: caption and text; a caption alone for a text of several
    // paragraphs, which the text interface gives whole.
    QString SpokenName() const;

private:
    QString caption_;
};
