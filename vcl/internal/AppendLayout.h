#pragma once
// A memo's document for rows appended at its end: the line before a new one keeps its layout.

class QObject;
class QTextDocument;

// A new, empty plain-text document for a memo to take over.
QTextDocument* NewAppendingDocument(QObject* parent);
