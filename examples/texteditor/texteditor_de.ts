<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>EditorWindow</name>
    <message>
        <source>Vandeck Text Editor</source>
        <translation>Vandeck-Texteditor</translation>
    </message>
    <message>
        <source>Printer</source>
        <translation>Drucker</translation>
    </message>
    <message>
        <source>&amp;Printer:</source>
        <translation>Druc&amp;ker:</translation>
    </message>
    <message>
        <source>P&amp;aper:</source>
        <translation>P&amp;apier:</translation>
    </message>
    <message>
        <source>&amp;Source:</source>
        <translation>&amp;Zufuhr:</translation>
    </message>
    <message>
        <source>&amp;Quality:</source>
        <translation>&amp;Qualität:</translation>
    </message>
    <message>
        <source>&amp;Landscape</source>
        <translation>Q&amp;uerformat</translation>
    </message>
    <message numerus="yes">
        <source>%n job(s) waiting at the printer</source>
        <translation>
            <numerusform>%n Auftrag wartet am Drucker</numerusform>
            <numerusform>%n Aufträge warten am Drucker</numerusform>
        </translation>
    </message>
    <message>
        <source>&amp;Open…</source>
        <translation>Ö&amp;ffnen…</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation>&amp;Drucken</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>P&amp;rofiles</source>
        <translation>P&amp;rofile</translation>
    </message>
    <message>
        <source>&amp;Save settings as profile…</source>
        <translation>Einstellungen als Profil &amp;speichern…</translation>
    </message>
    <message>
        <source>No profiles yet</source>
        <translation>Noch keine Profile</translation>
    </message>
    <message>
        <source>Save profile</source>
        <translation>Profil speichern</translation>
    </message>
    <message>
        <source>Profile name:</source>
        <translation>Name des Profils:</translation>
    </message>
    <message>
        <source>Saved the settings as profile “%1”</source>
        <translation>Die Einstellungen wurden als Profil „%1“ gespeichert</translation>
    </message>
    <message>
        <source>Printing with profile “%1”</source>
        <translation>Es wird mit Profil „%1“ gedruckt</translation>
    </message>
    <message>
        <source>%1 cannot be read: %2</source>
        <translation>%1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>%1 – Vandeck Text Editor</source>
        <translation>%1 – Vandeck-Texteditor</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Unbenannt</translation>
    </message>
    <message>
        <source>Sent “%1” to %2</source>
        <translation>„%1“ wurde an %2 gesendet</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>Text, Markdown and HTML files (*.txt *.md *.html *.htm);;All files (*)</source>
        <translation>Text-, Markdown- und HTML-Dateien (*.txt *.md *.html *.htm);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>“%1”: %2</source>
        <translation>„%1“: %2</translation>
    </message>
</context>
</TS>
