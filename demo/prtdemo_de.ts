<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>TFormPrinterDialog</name>
    <message>
        <source>Vandeck component demo</source>
        <translation>Vandeck-Komponentendemo</translation>
    </message>
    <message>
        <source>Setup printer &amp;1</source>
        <translation>Drucker &amp;1 einrichten</translation>
    </message>
    <message>
        <source>Setup printer &amp;2</source>
        <translation>Drucker &amp;2 einrichten</translation>
    </message>
    <message>
        <source>Printer1</source>
        <translation>Drucker1</translation>
    </message>
    <message>
        <source>Printer2</source>
        <translation>Drucker2</translation>
    </message>
    <message>
        <source>This application demonstrates the 
useage of my TVandeck 
component.
Before printing a job (here shown by 
printing this form) a printer from the 
list of available Windows printers can 
be selected. The paper size and paper 
source can than be selected either 
using an attached combobox or by 
setting a string property to the desired 
value.
The printer settings can be set at both 
design and runtime or can be copied 
from the current Windows settings.
At any time a selected printer setting 
can be stored in the WIN.INI file, 
referring to a [section]. This offers an 
easy way to switch between 
printers/settings.</source>
        <translation>Diese Anwendung zeigt, wie meine 
TVandeck-Komponente benutzt wird.
Bevor ein Auftrag gedruckt wird (hier 
durch das Drucken dieses Formulars 
gezeigt), kann ein Drucker aus der 
Liste der verfügbaren Windows-Drucker 
gewählt werden. Papierformat und 
Papierzufuhr lassen sich dann entweder 
über ein verbundenes Kombinationsfeld 
oder durch Setzen einer Zeichenketten-
eigenschaft auf den gewünschten Wert 
wählen.
Die Druckereinstellungen lassen sich 
zur Entwurfs- wie zur Laufzeit setzen 
oder aus den aktuellen Windows-
Einstellungen übernehmen.
Jederzeit kann eine gewählte 
Druckereinstellung in der Datei WIN.INI 
unter einem [Abschnitt] gespeichert 
werden. So lässt sich leicht zwischen 
Druckern/Einstellungen wechseln.</translation>
    </message>
    <message>
        <source>&amp;Print form on prt 1</source>
        <translation>Formular &amp;an Drucker 1</translation>
    </message>
    <message>
        <source>Print 2 &amp;testpages</source>
        <translation>2 &amp;Testseiten drucken</translation>
    </message>
    <message>
        <source>Print &amp;form on prt 2</source>
        <translation>&amp;Formular an Drucker 2</translation>
    </message>
    <message>
        <source>email:</source>
        <translation>E-Mail:</translation>
    </message>
    <message>
        <source>demo@example.org</source>
        <translation>demo@example.org</translation>
    </message>
</context>
<context>
    <name>Vandeck::TFormPrinterDialog</name>
    <message>
        <source>page 1</source>
        <translation>Seite 1</translation>
    </message>
    <message>
        <source>page 2</source>
        <translation>Seite 2</translation>
    </message>
    <message>
        <source>Last job</source>
        <translation>Letzter Auftrag</translation>
    </message>
    <message>
        <source>Last job: none yet</source>
        <translation>Letzter Auftrag: noch keiner</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>Last job: sent</source>
        <translation>Letzter Auftrag: gesendet</translation>
    </message>
    <message>
        <source>Last job: %1</source>
        <translation>Letzter Auftrag: %1</translation>
    </message>
</context>
</TS>
