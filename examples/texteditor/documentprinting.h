#pragma once
// Printing a text document with the settings that the printer-definition component holds.

class QString;
class QTextDocument;

// Prints the document as one job named title on the printer chosen in the component, on its paper, source
// and quality. Raises Vandeck::EPrinter where the job cannot be begun or is not accepted.
void printDocument(const QTextDocument& document, const QString& title);
