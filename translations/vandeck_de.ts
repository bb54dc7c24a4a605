<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>TdlgPrinterSetup</name>
    <message>
        <source>Printer setup</source>
        <translation>Druckereinrichtung</translation>
    </message>
    <message>
        <source>&amp;Printer</source>
        <translation>&amp;Drucker</translation>
    </message>
    <message>
        <source>Default printer</source>
        <translation>Standarddrucker</translation>
    </message>
    <message>
        <source>Prints on the printer that is the default when the job is printed</source>
        <translation>Druckt auf dem Drucker, der beim Drucken des Auftrags der Standarddrucker ist</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Paper si&amp;ze</source>
        <translation>Papier&amp;format</translation>
    </message>
    <message>
        <source>Select the paper size from this combo.</source>
        <translation>Wählen Sie hier das Papierformat.</translation>
    </message>
    <message>
        <source>Default paper size</source>
        <translation>Standardpapierformat</translation>
    </message>
    <message>
        <source>Prints on the printer&apos;s default paper size</source>
        <translation>Druckt auf dem Standardpapierformat des Druckers</translation>
    </message>
    <message>
        <source>&amp;Input source</source>
        <translation>Papier&amp;zufuhr</translation>
    </message>
    <message>
        <source>Select the paper source from this combo.</source>
        <translation>Wählen Sie hier die Papierzufuhr.</translation>
    </message>
    <message>
        <source>Default paper source</source>
        <translation>Standardpapierzufuhr</translation>
    </message>
    <message>
        <source>Takes the paper from the printer&apos;s default source</source>
        <translation>Nimmt das Papier aus der Standardzufuhr des Druckers</translation>
    </message>
    <message>
        <source>Print &amp;quality</source>
        <translation>Druckq&amp;ualität</translation>
    </message>
    <message>
        <source>Select the print quality from this combo.</source>
        <translation>Wählen Sie hier die Druckqualität.</translation>
    </message>
    <message>
        <source>Default print quality</source>
        <translation>Standarddruckqualität</translation>
    </message>
    <message>
        <source>Prints in the printer&apos;s default quality</source>
        <translation>Druckt in der Standardqualität des Druckers</translation>
    </message>
    <message>
        <source>Prints the page upright</source>
        <translation>Druckt die Seite hochkant</translation>
    </message>
    <message>
        <source>P&amp;ortrait</source>
        <translation>&amp;Hochformat</translation>
    </message>
    <message>
        <source>Prints the page turned sideways</source>
        <translation>Druckt die Seite quer</translation>
    </message>
    <message>
        <source>&amp;Landscape</source>
        <translation>&amp;Querformat</translation>
    </message>
    <message>
        <source>&amp;Copies</source>
        <translation>&amp;Exemplare</translation>
    </message>
    <message>
        <source>How many copies of the job are printed</source>
        <translation>Wie viele Exemplare des Auftrags gedruckt werden</translation>
    </message>
    <message>
        <source>Orientation</source>
        <translation>Ausrichtung</translation>
    </message>
    <message>
        <source>A picture of the chosen orientation</source>
        <translation>Ein Bild der gewählten Ausrichtung</translation>
    </message>
    <message>
        <source>Saves the settings as the profile&apos;s</source>
        <translation>Speichert die Einstellungen als die des Profils</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>Puts back the settings of the profile as it was saved</source>
        <translation>Stellt die Einstellungen des Profils wieder her, wie es gespeichert wurde</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Closes the dialog</source>
        <translation>Schließt den Dialog</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
</context>
<context>
    <name>Vandeck</name>
    <message>
        <source>The print server %1 did not answer within %2 s</source>
        <translation>Der Druckserver %1 hat nicht innerhalb von %2 s geantwortet</translation>
    </message>
    <message>
        <source>Cannot reach the print server %1</source>
        <translation>Der Druckserver %1 ist nicht erreichbar</translation>
    </message>
    <message>
        <source>The print server refused a request</source>
        <translation>Der Druckserver hat eine Anfrage abgelehnt</translation>
    </message>
    <message>
        <source>the answer is not IPP</source>
        <translation>die Antwort ist kein IPP</translation>
    </message>
    <message>
        <source>the answer is too large</source>
        <translation>die Antwort ist zu groß</translation>
    </message>
    <message>
        <source>Cannot read the capabilities of %1</source>
        <translation>Die Fähigkeiten von %1 können nicht gelesen werden</translation>
    </message>
    <message>
        <source>The print server %1 ended %2 early</source>
        <translation>Der Druckserver %1 hat %2 vorzeitig beendet</translation>
    </message>
    <message>
        <source>The print server %1 did not give %2: %3</source>
        <translation>Der Druckserver %1 hat %2 nicht geliefert: %3</translation>
    </message>
    <message>
        <source>Custom size</source>
        <translation>Benutzerdefiniertes Format</translation>
    </message>
    <message>
        <source>Cannot print on %1: the queue is stopped</source>
        <translation>Auf %1 kann nicht gedruckt werden: die Warteschlange ist angehalten</translation>
    </message>
    <message>
        <source>; nothing was sent. Print again once the queue is started, or on another printer</source>
        <translation>; es wurde nichts gesendet. Drucken Sie erneut, sobald die Warteschlange gestartet ist, oder auf einem anderen Drucker</translation>
    </message>
    <message>
        <source>Cannot create a print job on %1</source>
        <translation>Auf %1 kann kein Druckauftrag angelegt werden</translation>
    </message>
    <message>
        <source>Cannot send the document to %1</source>
        <translation>Das Dokument kann nicht an %1 gesendet werden</translation>
    </message>
    <message>
        <source>Component &apos;%1&apos; does not exist</source>
        <translation>Die Komponente „%1“ existiert nicht</translation>
    </message>
    <message>
        <source>Property %1 does not exist</source>
        <translation>Die Eigenschaft %1 existiert nicht</translation>
    </message>
    <message>
        <source>Invalid property value for %1</source>
        <translation>Ungültiger Eigenschaftswert für %1</translation>
    </message>
    <message>
        <source>Invalid stored property in line %1: %2</source>
        <translation>Ungültige gespeicherte Eigenschaft in Zeile %1: %2</translation>
    </message>
    <message>
        <source>Printing in progress</source>
        <translation>Es wird gerade gedruckt</translation>
    </message>
    <message>
        <source>There is no default printer currently selected</source>
        <translation>Zurzeit ist kein Standarddrucker ausgewählt</translation>
    </message>
    <message>
        <source>Printer index out of range</source>
        <translation>Druckerindex außerhalb des gültigen Bereichs</translation>
    </message>
    <message>
        <source>Printer selected is not valid</source>
        <translation>Der ausgewählte Drucker ist ungültig</translation>
    </message>
    <message>
        <source>Printer is not currently printing</source>
        <translation>Der Drucker druckt zurzeit nicht</translation>
    </message>
    <message>
        <source>The document could not be printed</source>
        <translation>Das Dokument konnte nicht gedruckt werden</translation>
    </message>
    <message>
        <source>cannot create %1</source>
        <translation>%1 kann nicht angelegt werden</translation>
    </message>
    <message>
        <source>%1 is larger than %2 kB, which no file of its kind is</source>
        <translation>%1 ist größer als %2 kB, was keine Datei dieser Art ist</translation>
    </message>
    <message>
        <source>cannot read %1: %2</source>
        <translation>%1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>refused to write %1</source>
        <translation>Schreiben abgelehnt: %1</translation>
    </message>
    <message>
        <source>cannot open the lock file</source>
        <translation>die Sperrdatei kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>cannot lock %1</source>
        <translation>%1 kann nicht gesperrt werden</translation>
    </message>
    <message>
        <source>%1 is locked by another program (%2.lock)</source>
        <translation>%1 ist von einem anderen Programm gesperrt (%2.lock)</translation>
    </message>
    <message>
        <source>%1 is read-only</source>
        <translation>%1 ist schreibgeschützt</translation>
    </message>
    <message>
        <source>%1 would grow beyond %2 kB, which no file of its kind does</source>
        <translation>%1 würde größer als %2 kB, was keine Datei dieser Art wird</translation>
    </message>
    <message>
        <source>cannot create a file beside %1</source>
        <translation>neben %1 kann keine Datei angelegt werden</translation>
    </message>
    <message>
        <source>cannot write %1</source>
        <translation>%1 kann nicht geschrieben werden</translation>
    </message>
    <message>
        <source>Operation aborted</source>
        <translation>Vorgang abgebrochen</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <translation>„%1“ ist kein gültiger Ganzzahlwert</translation>
    </message>
    <message>
        <source>Draft</source>
        <translation>Entwurf</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>Niedrig</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>Mittel</translation>
    </message>
    <message>
        <source>High</source>
        <translation>Hoch</translation>
    </message>
    <message>
        <source>%1 x %2 dpi</source>
        <translation>%1 x %2 dpi</translation>
    </message>
    <message>
        <source>Invalid class typecast</source>
        <translation>Ungültige Typumwandlung</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid %2 value</source>
        <translation>„%1“ ist kein gültiger Wert für %2</translation>
    </message>
    <message>
        <source>The profile &apos;%1&apos; was not loaded: %2</source>
        <translation>Das Profil „%1“ wurde nicht geladen: %2</translation>
    </message>
    <message>
        <source>The profile &apos;%1&apos; was not saved completely: %2</source>
        <translation>Das Profil „%1“ wurde nicht vollständig gespeichert: %2</translation>
    </message>
    <message>
        <source>The printer setup dialog&apos;s stored settings are missing from the Vandeck library (%1)</source>
        <translation>Die gespeicherten Einstellungen des Druckereinrichtungsdialogs fehlen in der Vandeck-Bibliothek (%1)</translation>
    </message>
    <message>
        <source>The printer setup dialog has not been created</source>
        <translation>Der Druckereinrichtungsdialog wurde nicht erzeugt</translation>
    </message>
    <message>
        <source>a line break or zero character</source>
        <translation>ein Zeilenumbruch oder Nullzeichen</translation>
    </message>
    <message>
        <source>a &apos;]&apos; in the section name</source>
        <translation>ein „]“ im Abschnittsnamen</translation>
    </message>
    <message>
        <source>an empty key</source>
        <translation>ein leerer Schlüssel</translation>
    </message>
    <message>
        <source>a &apos;=&apos; in the key</source>
        <translation>ein „=“ im Schlüssel</translation>
    </message>
    <message>
        <source>blanks around the key</source>
        <translation>Leerzeichen um den Schlüssel</translation>
    </message>
    <message>
        <source>a key that begins with &apos;[&apos;</source>
        <translation>ein Schlüssel, der mit „[“ beginnt</translation>
    </message>
    <message>
        <source>The next page could not be begun</source>
        <translation>Die nächste Seite konnte nicht begonnen werden</translation>
    </message>
    <message>
        <source>%1 is a file of the type %2 (%3), which %4 cannot print; nothing was sent</source>
        <translation>%1 ist eine Datei vom Typ %2 (%3), die %4 nicht drucken kann; es wurde nichts gesendet</translation>
    </message>
    <message>
        <source>Cannot read %1: %2</source>
        <translation>%1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>it is a folder</source>
        <translation>es ist ein Ordner</translation>
    </message>
    <message>
        <source>%1 cannot be written to the lpoptions file as it is</source>
        <translation>%1 kann so nicht in die lpoptions-Datei geschrieben werden</translation>
    </message>
    <message>
        <source>The print system does not tell the options of a job on %1</source>
        <translation>Das Drucksystem nennt die Optionen eines Auftrags auf %1 nicht</translation>
    </message>
    <message>
        <source>The print system cannot print files such as %1</source>
        <translation>Das Drucksystem kann Dateien wie %1 nicht drucken</translation>
    </message>
    <message>
        <source>The print system keeps no printer instances</source>
        <translation>Das Drucksystem kennt keine Druckerinstanzen</translation>
    </message>
    <message>
        <source>The profile &apos;%1&apos; was not deleted: %2</source>
        <translation>Das Profil „%1“ wurde nicht gelöscht: %2</translation>
    </message>
    <message>
        <source>there is no such file</source>
        <translation>diese Datei gibt es nicht</translation>
    </message>
    <message>
        <source>it is empty</source>
        <translation>sie ist leer</translation>
    </message>
    <message>
        <source>Cannot print %1: %2</source>
        <translation>%1 kann nicht gedruckt werden: %2</translation>
    </message>
    <message>
        <source>The profiles could not be listed: %1</source>
        <translation>Die Profile konnten nicht aufgelistet werden: %1</translation>
    </message>
    <message>
        <source>The network printer %1 does not answer</source>
        <translation>Der Netzwerkdrucker %1 antwortet nicht</translation>
    </message>
    <message>
        <source>The profile %1 is for the printer %2, which is not installed</source>
        <translation>Das Profil %1 gehört zum Drucker %2, der nicht installiert ist</translation>
    </message>
    <message>
        <source>the server closed the connection</source>
        <translation>der Server hat die Verbindung geschlossen</translation>
    </message>
    <message>
        <source>%1 makes at most %2 copies of a job, not %3</source>
        <translation>%1 druckt höchstens %2 Exemplare eines Auftrags, nicht %3</translation>
    </message>
    <message>
        <source>it is %1, not a file</source>
        <translation>es ist %1, keine Datei</translation>
    </message>
    <message>
        <source>it claims no size and has more than %1 MB</source>
        <translation>sie gibt keine Größe an und enthält mehr als %1 MB</translation>
    </message>
    <message>
        <source>%1 belongs to another user; it is left as it is</source>
        <translation>%1 gehört einem anderen Benutzer und bleibt unverändert</translation>
    </message>
    <message>
        <source>a folder</source>
        <translation>ein Ordner</translation>
    </message>
    <message>
        <source>a pipe</source>
        <translation>eine Pipe</translation>
    </message>
    <message>
        <source>a device</source>
        <translation>ein Gerät</translation>
    </message>
    <message>
        <source>a socket</source>
        <translation>ein Socket</translation>
    </message>
    <message>
        <source>a symbolic link</source>
        <translation>ein symbolischer Link</translation>
    </message>
    <message>
        <source>not a file</source>
        <translation>keine Datei</translation>
    </message>
    <message>
        <source>it is a symbolic link</source>
        <translation>es ist ein symbolischer Link</translation>
    </message>
    <message>
        <source>A profile name holds at most 80 characters: &apos;%1...&apos; is longer, and would name another profile</source>
        <translation>Ein Profilname hat höchstens 80 Zeichen: &apos;%1...&apos; ist länger und würde ein anderes Profil benennen</translation>
    </message>
    <message>
        <source>An instance&apos;s name is a word of UTF-8 text without blanks or slashes: &quot;%1&quot;</source>
        <translation>Der Name einer Instanz ist ein Wort aus UTF-8-Text ohne Leerzeichen und Schrägstriche: „%1“</translation>
    </message>
    <message>
        <source>%1.lock is not a file</source>
        <translation>%1.lock ist keine Datei</translation>
    </message>
    <message>
        <source>bytes that are not UTF-8</source>
        <translation>Bytes, die kein UTF-8 sind</translation>
    </message>
    <message>
        <source>The profile name &apos;%1&apos; holds bytes that are not UTF-8, and would name another profile</source>
        <translation>Der Profilname &apos;%1&apos; enthält Bytes, die kein UTF-8 sind, und würde ein anderes Profil benennen</translation>
    </message>
    <message>
        <source>Out of paper</source>
        <translation>Kein Papier</translation>
    </message>
    <message>
        <source>Paper needed</source>
        <translation>Papier benötigt</translation>
    </message>
    <message>
        <source>Paper low</source>
        <translation>Papier geht zur Neige</translation>
    </message>
    <message>
        <source>Paper jam</source>
        <translation>Papierstau</translation>
    </message>
    <message>
        <source>Paper tray missing</source>
        <translation>Papierfach fehlt</translation>
    </message>
    <message>
        <source>Output tray missing</source>
        <translation>Ausgabefach fehlt</translation>
    </message>
    <message>
        <source>Output tray full</source>
        <translation>Ausgabefach voll</translation>
    </message>
    <message>
        <source>Output tray almost full</source>
        <translation>Ausgabefach fast voll</translation>
    </message>
    <message>
        <source>Toner low</source>
        <translation>Toner niedrig</translation>
    </message>
    <message>
        <source>Out of toner</source>
        <translation>Kein Toner</translation>
    </message>
    <message>
        <source>Ink or toner low</source>
        <translation>Tinte oder Toner niedrig</translation>
    </message>
    <message>
        <source>Out of ink or toner</source>
        <translation>Keine Tinte oder kein Toner</translation>
    </message>
    <message>
        <source>Ink low</source>
        <translation>Tinte niedrig</translation>
    </message>
    <message>
        <source>Waste container almost full</source>
        <translation>Resttonerbehälter fast voll</translation>
    </message>
    <message>
        <source>Waste container full</source>
        <translation>Resttonerbehälter voll</translation>
    </message>
    <message>
        <source>Developer low</source>
        <translation>Entwickler niedrig</translation>
    </message>
    <message>
        <source>Out of developer</source>
        <translation>Kein Entwickler</translation>
    </message>
    <message>
        <source>Drum near the end of its life</source>
        <translation>Trommel bald verbraucht</translation>
    </message>
    <message>
        <source>Drum at the end of its life</source>
        <translation>Trommel verbraucht</translation>
    </message>
    <message>
        <source>Fuser too hot</source>
        <translation>Fixiereinheit zu heiß</translation>
    </message>
    <message>
        <source>Fuser warming up</source>
        <translation>Fixiereinheit heizt auf</translation>
    </message>
    <message>
        <source>Door open</source>
        <translation>Klappe offen</translation>
    </message>
    <message>
        <source>Cover open</source>
        <translation>Abdeckung offen</translation>
    </message>
    <message>
        <source>Offline</source>
        <translation>Offline</translation>
    </message>
    <message>
        <source>Switched off</source>
        <translation>Ausgeschaltet</translation>
    </message>
    <message>
        <source>Not responding</source>
        <translation>Antwortet nicht</translation>
    </message>
    <message>
        <source>Connecting to the printer</source>
        <translation>Verbindung zum Drucker wird hergestellt</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>Angehalten</translation>
    </message>
    <message>
        <source>Pausing</source>
        <translation>Wird angehalten</translation>
    </message>
    <message>
        <source>Stopping</source>
        <translation>Wird gestoppt</translation>
    </message>
    <message>
        <source>Partly stopped</source>
        <translation>Teilweise gestoppt</translation>
    </message>
    <message>
        <source>The print server&apos;s spool is full</source>
        <translation>Der Spoolbereich des Druckservers ist voll</translation>
    </message>
    <message>
        <source>Printer memory or fonts exhausted</source>
        <translation>Druckerspeicher oder Schriften erschöpft</translation>
    </message>
    <message>
        <source>The driver&apos;s filter is missing</source>
        <translation>Der Filter des Treibers fehlt</translation>
    </message>
    <message>
        <source>The driver&apos;s filter is not trusted</source>
        <translation>Dem Filter des Treibers wird nicht vertraut</translation>
    </message>
    <message>
        <source>Another problem</source>
        <translation>Ein anderes Problem</translation>
    </message>
    <message>
        <source>%1 %</source>
        <translation>%1 %</translation>
    </message>
    <message>
        <source>some left</source>
        <translation>Rest vorhanden</translation>
    </message>
    <message>
        <source>level unknown</source>
        <translation>Füllstand unbekannt</translation>
    </message>
    <message>
        <source>%1 (full)</source>
        <translation>%1 (voll)</translation>
    </message>
    <message>
        <source>%1 (empty)</source>
        <translation>%1 (leer)</translation>
    </message>
    <message>
        <source>%1 (almost full)</source>
        <translation>%1 (fast voll)</translation>
    </message>
    <message>
        <source>%1 (low)</source>
        <translation>%1 (niedrig)</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Idle</source>
        <translation>Bereit</translation>
    </message>
    <message>
        <source>Printing</source>
        <translation>Druckt</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>Gestoppt</translation>
    </message>
    <message>
        <source>Not accepting jobs</source>
        <translation>Nimmt keine Aufträge an</translation>
    </message>
    <message>
        <source>State unknown</source>
        <translation>Zustand unbekannt</translation>
    </message>
    <message>
        <source>Waiting for a password</source>
        <translation>Wartet auf ein Passwort</translation>
    </message>
    <message>
        <source>Held until it is released or its time comes</source>
        <translation>Angehalten, bis er freigegeben wird oder seine Zeit kommt</translation>
    </message>
    <message>
        <source>Still being sent</source>
        <translation>Wird noch gesendet</translation>
    </message>
    <message>
        <source>Held</source>
        <translation>Angehalten</translation>
    </message>
    <message>
        <source>Waiting</source>
        <translation>Wartet</translation>
    </message>
    <message>
        <source>Canceled</source>
        <translation>Abgebrochen</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Fehlgeschlagen</translation>
    </message>
    <message>
        <source>Printed</source>
        <translation>Gedruckt</translation>
    </message>
    <message>
        <source>Not known to the print server</source>
        <translation>Dem Druckserver nicht bekannt</translation>
    </message>
    <message>
        <source>the printer is stopped</source>
        <translation>der Drucker ist gestoppt</translation>
    </message>
</context>
<context>
    <name>Vandeck::TPrinterDefinition</name>
    <message>
        <source>Paper size</source>
        <translation>Papierformat</translation>
    </message>
    <message>
        <source>The paper sizes of the chosen printer: the job is printed on the one chosen</source>
        <translation>Die Papierformate des gewählten Druckers: der Auftrag wird auf dem gewählten gedruckt</translation>
    </message>
    <message>
        <source>Paper source</source>
        <translation>Papierzufuhr</translation>
    </message>
    <message>
        <source>The trays and feeders of the chosen printer: the paper is taken from the one chosen</source>
        <translation>Die Fächer und Einzüge des gewählten Druckers: das Papier wird aus dem gewählten genommen</translation>
    </message>
    <message>
        <source>Print quality</source>
        <translation>Druckqualität</translation>
    </message>
    <message>
        <source>The print qualities and resolutions of the chosen printer</source>
        <translation>Die Druckqualitäten und Auflösungen des gewählten Druckers</translation>
    </message>
    <message>
        <source>Printer</source>
        <translation>Drucker</translation>
    </message>
    <message>
        <source>The printer that the print settings belong to</source>
        <translation>Der Drucker, zu dem die Druckeinstellungen gehören</translation>
    </message>
    <message>
        <source>No printer is installed</source>
        <translation>Es ist kein Drucker installiert</translation>
    </message>
    <message>
        <source>No printer is called %1</source>
        <translation>Kein Drucker heißt %1</translation>
    </message>
    <message>
        <source>%1 (not installed)</source>
        <translation>%1 (nicht installiert)</translation>
    </message>
    <message>
        <source>The printer %1 is no longer installed</source>
        <translation>Der Drucker %1 ist nicht mehr installiert</translation>
    </message>
    <message>
        <source>A paper width of %1 mm is outside what the printer takes: %2 to %3 mm</source>
        <translation>Eine Papierbreite von %1 mm liegt außerhalb dessen, was der Drucker annimmt: %2 bis %3 mm</translation>
    </message>
    <message>
        <source>A paper length of %1 mm is outside what the printer takes: %2 to %3 mm</source>
        <translation>Eine Papierlänge von %1 mm liegt außerhalb dessen, was der Drucker annimmt: %2 bis %3 mm</translation>
    </message>
</context>
<context>
    <name>Vandeck::TdlgPrinterSetup</name>
    <message>
        <source>Printer status</source>
        <translation>Druckerzustand</translation>
    </message>
</context>
</TS>
