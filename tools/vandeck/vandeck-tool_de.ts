<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>vandeck</name>
    <message>
        <source>Commands:
  printers                  the printers, the default marked with *
  show PRINTER              its papers, trays, qualities and defaults
  profiles                  the profiles of the profile file
  profile NAME              a profile resolved against the printers
  save NAME [settings]      save a profile (--printer, --paper, --tray,
                            --quality, --copies, --orientation,
                            --duplex, --default)
  delete NAME               delete a profile
  print [--profile NAME] FILE...
                            print files with a profile&apos;s settings
  export NAME [--as INST]   the profile as the CUPS instance PRINTER/INST
  import PRINTER/INST [NAME]
                            a CUPS instance as a profile</source>
        <translation>Befehle:
  printers                  die Drucker, der Standarddrucker mit * markiert
  show PRINTER              seine Papiere, Fächer, Qualitäten und Vorgaben
  profiles                  die Profile der Profildatei
  profile NAME              ein Profil, aufgelöst gegen die Drucker
  save NAME [settings]      ein Profil speichern (--printer, --paper, --tray,
                            --quality, --copies, --orientation,
                            --duplex, --default)
  delete NAME               ein Profil löschen
  print [--profile NAME] FILE...
                            Dateien mit den Einstellungen eines Profils drucken
  export NAME [--as INST]   das Profil als CUPS-Instanz PRINTER/INST
  import PRINTER/INST [NAME]
                            eine CUPS-Instanz als Profil</translation>
    </message>
    <message>
        <source>--%1 takes one of %2, not %3</source>
        <translation>--%1 nimmt einen der Werte %2, nicht %3</translation>
    </message>
    <message>
        <source>--copies takes a number from 1 to 9999, not %1</source>
        <translation>--copies nimmt eine Zahl von 1 bis 9999, nicht %1</translation>
    </message>
    <message>
        <source>--%1 and --default %1 contradict each other</source>
        <translation>--%1 und --default %1 widersprechen einander</translation>
    </message>
    <message>
        <source>The printers and the print profiles, as the Vandeck printer-definition component sees them.</source>
        <translation>Die Drucker und die Druckprofile, wie die Vandeck-Druckerdefinitionskomponente sie sieht.</translation>
    </message>
    <message>
        <source>One of the commands above, with its arguments.</source>
        <translation>Einer der obigen Befehle, mit seinen Argumenten.</translation>
    </message>
    <message>
        <source>Print what the command reports as JSON.</source>
        <translation>Gibt aus, was der Befehl meldet, als JSON.</translation>
    </message>
    <message>
        <source>The printer (save, print).</source>
        <translation>Der Drucker (save, print).</translation>
    </message>
    <message>
        <source>The paper, by the name `vandeck show` lists (save).</source>
        <translation>Das Papier, mit dem Namen, den `vandeck show` nennt (save).</translation>
    </message>
    <message>
        <source>The tray, by the name `vandeck show` lists (save).</source>
        <translation>Das Fach, mit dem Namen, den `vandeck show` nennt (save).</translation>
    </message>
    <message>
        <source>The print quality, by the name `vandeck show` lists (save).</source>
        <translation>Die Druckqualität, mit dem Namen, den `vandeck show` nennt (save).</translation>
    </message>
    <message>
        <source>The number of copies (save).</source>
        <translation>Die Anzahl der Exemplare (save).</translation>
    </message>
    <message>
        <source>portrait or landscape (save).</source>
        <translation>portrait (Hochformat) oder landscape (Querformat) (save).</translation>
    </message>
    <message>
        <source>simplex, long-edge or short-edge (save).</source>
        <translation>simplex, long-edge (lange Kante) oder short-edge (kurze Kante) (save).</translation>
    </message>
    <message>
        <source>The settings taken from the printer&apos;s own defaults: a list of printer, paper, tray, quality and duplex, or none (save).</source>
        <translation>Die Einstellungen, die aus den Vorgaben des Druckers genommen werden: eine Liste aus printer, paper, tray, quality und duplex, oder none (save).</translation>
    </message>
    <message>
        <source>The profile whose settings to print with (print).</source>
        <translation>Das Profil, mit dessen Einstellungen gedruckt wird (print).</translation>
    </message>
    <message>
        <source>The jobs&apos; name; each file&apos;s name by default (print).</source>
        <translation>Der Name der Aufträge; ohne Angabe der Name jeder Datei (print).</translation>
    </message>
    <message>
        <source>Show the job options instead of printing (print).</source>
        <translation>Zeigt die Auftragsoptionen, statt zu drucken (print).</translation>
    </message>
    <message>
        <source>The instance&apos;s name; the profile&apos;s by default (export).</source>
        <translation>Der Name der Instanz; ohne Angabe der des Profils (export).</translation>
    </message>
    <message>
        <source>give one command with its arguments (see --help)</source>
        <translation>geben Sie einen Befehl mit seinen Argumenten an (siehe --help)</translation>
    </message>
    <message>
        <source>%1 takes no --%2</source>
        <translation>%1 nimmt kein --%2</translation>
    </message>
    <message>
        <source>No printer is installed</source>
        <translation>Es ist kein Drucker installiert</translation>
    </message>
    <message>
        <source>Papers:</source>
        <translation>Papiere:</translation>
    </message>
    <message>
        <source>Sources:</source>
        <translation>Fächer:</translation>
    </message>
    <message>
        <source>Qualities:</source>
        <translation>Qualitäten:</translation>
    </message>
    <message>
        <source>Defaults: paper %1, source %2, quality %3, duplex %4</source>
        <translation>Vorgaben: Papier %1, Fach %2, Qualität %3, Duplex %4</translation>
    </message>
    <message>
        <source>Would print on %1 with: %2</source>
        <translation>Würde auf %1 drucken mit: %2</translation>
    </message>
    <message>
        <source>%1: job %2 on %3</source>
        <translation>%1: Auftrag %2 auf %3</translation>
    </message>
    <message>
        <source>The profile %1 is for the printer %2, which is not installed (give another with --printer)</source>
        <translation>Das Profil %1 ist für den Drucker %2, der nicht installiert ist (geben Sie mit --printer einen anderen an)</translation>
    </message>
    <message>
        <source>A profile&apos;s name is 1 to %1 characters, not blank and beginning with no control character</source>
        <translation>Der Name eines Profils hat 1 bis %1 Zeichen, ist nicht leer und beginnt mit keinem Steuerzeichen</translation>
    </message>
    <message>
        <source>%1 has no paper called %2</source>
        <translation>%1 hat kein Papier namens %2</translation>
    </message>
    <message>
        <source>%1 has no tray called %2</source>
        <translation>%1 hat kein Fach namens %2</translation>
    </message>
    <message>
        <source>%1 has no quality called %2</source>
        <translation>%1 hat keine Qualität namens %2</translation>
    </message>
    <message>
        <source>Deleted the profile %1</source>
        <translation>Das Profil %1 wurde gelöscht</translation>
    </message>
    <message>
        <source>Saved the profile %1 as the printer instance %2; print with it: lp -d %2 FILE</source>
        <translation>Das Profil %1 wurde als Druckerinstanz %2 gespeichert; damit drucken: lp -d %2 DATEI</translation>
    </message>
    <message>
        <source>%1 is a printer, not an instance of one (PRINTER/INSTANCE)</source>
        <translation>%1 ist ein Drucker, keine Instanz eines Druckers (DRUCKER/INSTANZ)</translation>
    </message>
    <message>
        <source>Options of %1 that a profile cannot carry: %2</source>
        <translation>Optionen von %1, die ein Profil nicht aufnehmen kann: %2</translation>
    </message>
    <message>
        <source>No printer is called %1</source>
        <translation>Kein Drucker heißt %1</translation>
    </message>
    <message>
        <source>No profile is called %1</source>
        <translation>Kein Profil heißt %1</translation>
    </message>
    <message>
        <source>there is no command %1 (see --help)</source>
        <translation>es gibt keinen Befehl %1 (siehe --help)</translation>
    </message>
    <message>
        <source>A profile called %1 exists already: delete it first, or give another name</source>
        <translation>Ein Profil namens %1 gibt es schon: löschen Sie es zuerst, oder geben Sie einen anderen Namen an</translation>
    </message>
    <message>
        <source>Status: %1</source>
        <translation>Zustand: %1</translation>
    </message>
    <message>
        <source>Wait until every job has printed; exit with 1 where one did not (print).</source>
        <translation>Warten, bis jeder Auftrag gedruckt ist; mit 1 enden, wo einer nicht gedruckt wurde (print).</translation>
    </message>
    <message>
        <source>job %1: %2</source>
        <translation>Auftrag %1: %2</translation>
    </message>
    <message>
        <source>job %1 on %2: %3</source>
        <translation>Auftrag %1 auf %2: %3</translation>
    </message>
</context>
</TS>
