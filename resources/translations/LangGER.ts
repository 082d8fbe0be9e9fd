<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>AboutDialog</name>
    <message>
        <source>About QZClient</source>
        <translation>Über QZClient</translation>
    </message>
    <message>
        <source>QZClient V2.12N3</source>
        <translation>QZClient V2.12N3</translation>
    </message>
    <message>
        <source>Copyright (C) Nivrel Cartridge Works</source>
        <translation>Copyright (C) Nivrel Cartridge Works</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>GoldFingerEditDialog</name>
    <message>
        <source>Set Golden Finger</source>
        <translation>Cheatcode festlegen</translation>
    </message>
    <message>
        <source>Description:</source>
        <translation>Beschreibung:</translation>
    </message>
    <message>
        <source>Option:</source>
        <translation>Option:</translation>
    </message>
    <message>
        <source>Address:</source>
        <translation>Adresse:</translation>
    </message>
    <message>
        <source>Data:</source>
        <translation>Daten:</translation>
    </message>
    <message>
        <source>Enable This Gold Finger</source>
        <translation>Diesen Cheatcode aktivieren</translation>
    </message>
    <message>
        <source>Example:</source>
        <translation>Beispiel:</translation>
    </message>
    <message>
        <source>Description:  Speed</source>
        <translation>Beschreibung:  Tempo</translation>
    </message>
    <message>
        <source>Option:       Fire Ball</source>
        <translation>Option:       Feuerball</translation>
    </message>
    <message>
        <source>Address:      12EA0</source>
        <translation>Adresse:      12EA0</translation>
    </message>
    <message>
        <source>Data:         FF,14</source>
        <translation>Daten:        FF,14</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>GoldFingerListDialog</name>
    <message>
        <source>Set Gold Finger</source>
        <translation>Cheatcodes</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Enable All</source>
        <translation>Alle aktivieren</translation>
    </message>
    <message>
        <source>Disable All</source>
        <translation>Alle deaktivieren</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importieren</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportieren</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Author :</source>
        <translation>Autor:</translation>
    </message>
</context>
<context>
    <name>MainFrame</name>
    <message>
        <source>%1:%2 left</source>
        <translation>noch %1:%2</translation>
    </message>
    <message>
        <source>On a writer: %1:%2</source>
        <translation>Auf einem Writer: %1:%2</translation>
    </message>
</context>
<context>
    <name>Menu</name>
    <message>
        <source>&amp;Rom Operation</source>
        <translation>&amp;ROM-Operationen</translation>
    </message>
    <message>
        <source>&amp;Add Game</source>
        <translation>Spiel &amp;hinzufügen</translation>
    </message>
    <message>
        <source>&amp;Remove Game</source>
        <translation>Spiel &amp;entfernen</translation>
    </message>
    <message>
        <source>&amp;Write All Games</source>
        <translation>Alle Spiele &amp;schreiben</translation>
    </message>
    <message>
        <source>Write &amp;Current Game</source>
        <translation>&amp;Ausgewähltes Spiel schreiben</translation>
    </message>
    <message>
        <source>&amp;Save All Games</source>
        <translation>Alle Spiele s&amp;ichern</translation>
    </message>
    <message>
        <source>Save C&amp;urrent Game</source>
        <translation>Ausgewähltes Spiel si&amp;chern</translation>
    </message>
    <message>
        <source>ROM Check</source>
        <translation>ROM-Prüfung</translation>
    </message>
    <message>
        <source>&amp;Format</source>
        <translation>&amp;Formatieren</translation>
    </message>
    <message>
        <source>&amp;SRam Operation</source>
        <translation>&amp;SRAM-Operationen</translation>
    </message>
    <message>
        <source>&amp;Backup All Sram</source>
        <translation>Gesamten SRAM &amp;sichern</translation>
    </message>
    <message>
        <source>Backup &amp;Current Sram</source>
        <translation>SRAM des &amp;ausgewählten Spiels sichern</translation>
    </message>
    <message>
        <source>&amp;Restore Sram for Current</source>
        <translation>SRAM des ausgewählten Spiels &amp;wiederherstellen</translation>
    </message>
    <message>
        <source>Battery &amp;Check</source>
        <translation>&amp;Batterieprüfung</translation>
    </message>
    <message>
        <source>Sram Check</source>
        <translation>SRAM-Prüfung</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Optionen</translation>
    </message>
    <message>
        <source>&amp;Basic Options</source>
        <translation>&amp;Grundeinstellungen</translation>
    </message>
    <message>
        <source>&amp;Language</source>
        <translation>&amp;Sprache</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>English</source>
        <translation>Englisch</translation>
    </message>
    <message>
        <source>French</source>
        <translation>Französisch</translation>
    </message>
    <message>
        <source>German</source>
        <translation>Deutsch</translation>
    </message>
    <message>
        <source>Chinese Simple</source>
        <translation>Chinesisch (vereinfacht)</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;Driver Install</source>
        <translation>&amp;Treiberinstallation</translation>
    </message>
    <message>
        <source>&amp;Upgrade</source>
        <translation>&amp;Aktualisierung</translation>
    </message>
    <message>
        <source>&amp;About QZClient...</source>
        <translation>&amp;Über QZClient...</translation>
    </message>
    <message>
        <source>&amp;Verify After Write</source>
        <translation>Nach dem Schreiben &amp;prüfen</translation>
    </message>
    <message>
        <source>&amp;Drop Save File</source>
        <translation>Spielstand-&amp;Datei entfernen</translation>
    </message>
    <message>
        <source>Restore &amp;All Sram...</source>
        <translation>Gesamten SRAM wieder&amp;herstellen...</translation>
    </message>
    <message>
        <source>Restore From &amp;Snapshot...</source>
        <translation>Aus Schna&amp;ppschuss wiederherstellen...</translation>
    </message>
    <message>
        <source>&amp;Keep Save Snapshots</source>
        <translation>&amp;Schnappschüsse der Spielstände</translation>
    </message>
    <message>
        <source>&amp;Job Log...</source>
        <translation>Auftrags&amp;protokoll...</translation>
    </message>
</context>
<context>
    <name>OptionsDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>Boot Loader</source>
        <translation>Startmenü</translation>
    </message>
    <message>
        <source>Use Boot Loader</source>
        <translation>Startmenü verwenden</translation>
    </message>
    <message>
        <source>Notice：You can only write one game to the card when you not use boot loader.</source>
        <translation>Hinweis: Ohne Startmenü kann nur ein Spiel auf die Karte geschrieben werden.</translation>
    </message>
    <message>
        <source>Saver Option</source>
        <translation>Speicheroptionen</translation>
    </message>
    <message>
        <source>Force Save Size</source>
        <translation>Speichergröße erzwingen</translation>
    </message>
    <message>
        <source>Force Size</source>
        <translation>Erzwungene Größe</translation>
    </message>
    <message>
        <source>KB</source>
        <translation>KB</translation>
    </message>
    <message>
        <source>Check Option</source>
        <translation>Prüfoptionen</translation>
    </message>
    <message>
        <source>ROM</source>
        <translation>ROM</translation>
    </message>
    <message>
        <source>Part Check (Faster)</source>
        <translation>Teilprüfung (schneller)</translation>
    </message>
    <message>
        <source>Complete Check (Slower)</source>
        <translation>Vollständige Prüfung (langsamer)</translation>
    </message>
    <message>
        <source>File:</source>
        <translation>Datei:</translation>
    </message>
    <message>
        <source>Save ROM Check File</source>
        <translation>ROM-Prüfdatei speichern</translation>
    </message>
    <message>
        <source>Save Sram Check File</source>
        <translation>SRAM-Prüfdatei speichern</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>ROM Database</source>
        <translation>ROM-Datenbank</translation>
    </message>
    <message>
        <source>None: the files are not checked</source>
        <translation>Keine: die Dateien werden nicht geprüft</translation>
    </message>
    <message>
        <source>A ROM database in the Logiqx XML format (.dat): each file of the list is checked against it</source>
        <translation>Eine ROM-Datenbank im Logiqx-XML-Format (.dat): jede Datei der Liste wird mit ihr verglichen</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Durchsuchen...</translation>
    </message>
</context>
<context>
    <name>TypedWordRing</name>
    <message>
        <source>QZClient was written by the QZ writer team.</source>
        <translation>QZClient wurde vom Team des QZ-Writers geschrieben.</translation>
    </message>
    <message>
        <source>Author</source>
        <translation>Autor</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>Copyright (C) Nivrel Cartridge Works. All rights reserved.</source>
        <translation>Copyright (C) Nivrel Cartridge Works. Alle Rechte vorbehalten.</translation>
    </message>
    <message>
        <source>Copyright</source>
        <translation>Copyright</translation>
    </message>
</context>
<context>
    <name>qz::app::GoldFingerListDialog</name>
    <message>
        <source>The cheats could not be exported.</source>
        <translation>Die Cheatcodes konnten nicht exportiert werden.</translation>
    </message>
</context>
<context>
    <name>qz::app::MainFrame</name>
    <message>
        <source>Toolbar</source>
        <translation>Werkzeugleiste</translation>
    </message>
    <message>
        <source>The time this job takes on a real writer, as the simulated writer models it</source>
        <translation>Die Dauer dieses Auftrags auf einem echten Writer, wie der simulierte Writer sie nachbildet</translation>
    </message>
</context>
<context>
    <name>qz::app::QtHost</name>
    <message>
        <source>(virtual writer: the cartridge was taken out and put back)</source>
        <translation>(virtueller Writer: Die Karte wurde entnommen und wieder eingesteckt)</translation>
    </message>
</context>
<context>
    <name>qz::app::VirtualWriterMenu</name>
    <message>
        <source>&amp;Virtual Writer</source>
        <translation>&amp;Virtueller Writer</translation>
    </message>
    <message>
        <source>&amp;Insert Cartridge</source>
        <translation>Karte &amp;einstecken</translation>
    </message>
    <message>
        <source>&amp;Remove Cartridge</source>
        <translation>Karte &amp;entnehmen</translation>
    </message>
    <message>
        <source>&amp;Dead Battery</source>
        <translation>&amp;Leere Batterie</translation>
    </message>
    <message>
        <source>&amp;Unplug Writer</source>
        <translation>Writer &amp;abziehen</translation>
    </message>
    <message>
        <source>&amp;Export Image...</source>
        <translation>Abbild e&amp;xportieren...</translation>
    </message>
    <message>
        <source>The cartridge was saved to %1: a GBA emulator runs it.</source>
        <translation>Die Karte wurde in %1 gespeichert: Ein GBA-Emulator kann sie ausführen.</translation>
    </message>
    <message>
        <source>Success</source>
        <translation>Erfolg</translation>
    </message>
</context>
<context>
    <name>qz::resources</name>
    <message>
        <source>Add game files to the list
Add Game
Add</source>
        <translation>Spieldateien zur Liste hinzufügen
Spiel hinzufügen
Hinzufügen</translation>
    </message>
    <message>
        <source>Write the new games of the list to the cartridge
Write All Games
Write All</source>
        <translation>Die neuen Spiele der Liste auf die Karte schreiben
Alle Spiele schreiben
Alle schreiben</translation>
    </message>
    <message>
        <source>Remove the selected games from the list
Remove Game
Remove</source>
        <translation>Die ausgewählten Spiele aus der Liste entfernen
Spiel entfernen
Entfernen</translation>
    </message>
    <message>
        <source>Write the selected game to the cartridge
Write Current Game</source>
        <translation>Das ausgewählte Spiel auf die Karte schreiben
Ausgewähltes Spiel schreiben</translation>
    </message>
    <message>
        <source>Read the selected game back from the cartridge into a file
Save Current Game</source>
        <translation>Das ausgewählte Spiel von der Karte in eine Datei zurücklesen
Ausgewähltes Spiel sichern</translation>
    </message>
    <message>
        <source>Back up the selected game&apos;s save into a file
Backup Current Sram</source>
        <translation>Den Spielstand des ausgewählten Spiels in eine Datei sichern
SRAM des Spiels sichern</translation>
    </message>
    <message>
        <source>Check that the save RAM keeps its content while the cartridge is out
Battery Check</source>
        <translation>Prüfen, ob der Speicher-RAM seinen Inhalt behält, während die Karte entnommen ist
Batterieprüfung</translation>
    </message>
    <message>
        <source>Let this computer&apos;s users use the writer
Driver Install</source>
        <translation>Den Benutzern dieses Computers den Writer zugänglich machen
Treiberinstallation</translation>
    </message>
    <message>
        <source>Open the home page to look for a newer version
Upgrade</source>
        <translation>Die Homepage öffnen, um nach einer neueren Version zu suchen
Aktualisierung</translation>
    </message>
    <message>
        <source>Restore the selected game&apos;s save from a file
Restore Sram for Current</source>
        <translation>Den Spielstand des ausgewählten Spiels aus einer Datei wiederherstellen
SRAM des Spiels wiederherstellen</translation>
    </message>
    <message>
        <source>Change the boot loader and save options
Basic Options</source>
        <translation>Startmenü- und Speicheroptionen ändern
Grundeinstellungen</translation>
    </message>
    <message>
        <source>Set language to default.
Default</source>
        <translation>Standardsprache einstellen.
Standard</translation>
    </message>
    <message>
        <source>Set language to English
English</source>
        <translation>Sprache auf Englisch umstellen
Englisch</translation>
    </message>
    <message>
        <source>Set language to French
French</source>
        <translation>Sprache auf Französisch umstellen
Französisch</translation>
    </message>
    <message>
        <source>Set language to German.
German</source>
        <translation>Sprache auf Deutsch umstellen.
Deutsch</translation>
    </message>
    <message>
        <source>Set language to Chinese simple.
Chinese Simple</source>
        <translation>Sprache auf vereinfachtes Chinesisch umstellen.
Chinesisch (vereinfacht)</translation>
    </message>
    <message>
        <source>Write a pattern into the save RAM and read it back
Sram Check</source>
        <translation>Ein Muster in den Speicher-RAM schreiben und zurücklesen
SRAM-Prüfung</translation>
    </message>
    <message>
        <source>Fill the flash with a pattern and read it back (destroys the games)
ROM Check</source>
        <translation>Den Flash mit einem Muster füllen und zurücklesen (löscht die Spiele)
ROM-Prüfung</translation>
    </message>
    <message>
        <source>Erase the cartridge&apos;s directory (destroys the games)
Format</source>
        <translation>Das Verzeichnis der Karte löschen (löscht die Spiele)
Formatieren</translation>
    </message>
    <message>
        <source>Check current card status
Status
Status</source>
        <translation>Aktuellen Kartenstatus prüfen
Status
Status</translation>
    </message>
    <message>
        <source>Put the virtual writer&apos;s cartridge in
Insert Cartridge</source>
        <translation>Die Karte des virtuellen Writers einstecken
Karte einstecken</translation>
    </message>
    <message>
        <source>Take the virtual writer&apos;s cartridge out
Remove Cartridge</source>
        <translation>Die Karte des virtuellen Writers entnehmen
Karte entnehmen</translation>
    </message>
    <message>
        <source>The save RAM is lost when the cartridge is taken out
Dead Battery</source>
        <translation>Der Speicher-RAM geht verloren, wenn die Karte entnommen wird
Leere Batterie</translation>
    </message>
    <message>
        <source>Save the cartridge&apos;s flash as one image an emulator can run
Export Image</source>
        <translation>Den Flash der Karte als ein Abbild speichern, das ein Emulator ausführen kann
Abbild exportieren</translation>
    </message>
    <message>
        <source>Take the writer away, as if its cable were pulled
Unplug Writer</source>
        <translation>Den Writer entfernen, als wäre sein Kabel gezogen
Writer abziehen</translation>
    </message>
    <message>
        <source>Idle</source>
        <translation>Bereit</translation>
    </message>
    <message>
        <source>Display program information, version number and copyright
About</source>
        <translation>Programminformationen, Versionsnummer und Copyright anzeigen
Über</translation>
    </message>
    <message>
        <source>Driver install successful.</source>
        <translation>Der Treiber wurde erfolgreich installiert.</translation>
    </message>
    <message>
        <source>Success</source>
        <translation>Erfolg</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>No QZWriter found, please confirm you have pluged it in.</source>
        <translation>Kein QZWriter gefunden. Bitte prüfen Sie, ob er angeschlossen ist.</translation>
    </message>
    <message>
        <source>File %s not found.</source>
        <translation>Datei %s nicht gefunden.</translation>
    </message>
    <message>
        <source>Unknown error, return code is  %.8x.</source>
        <translation>Unbekannter Fehler, Rückgabewert %.8x.</translation>
    </message>
    <message>
        <source>Program can&apos;t support current OS</source>
        <translation>Das Programm unterstützt dieses Betriebssystem nicht</translation>
    </message>
    <message>
        <source>This operation will delete all driver for QZCard, do you wan&apos;t to continue?</source>
        <translation>Dieser Vorgang löscht alle Treiber für die QZCard. Möchten Sie fortfahren?</translation>
    </message>
    <message>
        <source>File Name</source>
        <translation>Dateiname</translation>
    </message>
    <message>
        <source>ROM Name</source>
        <translation>ROM-Name</translation>
    </message>
    <message>
        <source>ROM Size</source>
        <translation>ROM-Größe</translation>
    </message>
    <message>
        <source>Saver Size</source>
        <translation>Speichergröße</translation>
    </message>
    <message>
        <source>Golden Finger</source>
        <translation>Cheatcodes</translation>
    </message>
    <message>
        <source>GBA ROM (*.gba)|*.gba|GBA BIN (*.bin)|*.bin|Zip Files (*.zip)|*.zip|All Supported  Files (*.gba, *.bin,*.zip)|*.gba;*.bin;*.zip|All Files (*.*)|*.*||</source>
        <translation>GBA-ROM (*.gba)|*.gba|GBA-BIN (*.bin)|*.bin|Zip-Dateien (*.zip)|*.zip|Alle unterstützten Dateien (*.gba, *.bin,*.zip)|*.gba;*.bin;*.zip|Alle Dateien (*.*)|*.*||</translation>
    </message>
    <message>
        <source>QZ Save File(*.qzf)|*.qzf|MV Save File(*.mvf)|*.mvf|Emulator Save File(*.sav)|*.sav|All Supported  Files (*.qzf, *.mvf,*.sav)|*.qzf;*.mvf;*.sav|All Files (*.*)|*.*||</source>
        <translation>QZ-Spielstand (*.qzf)|*.qzf|MV-Spielstand (*.mvf)|*.mvf|Emulator-Spielstand (*.sav)|*.sav|Alle unterstützten Dateien (*.qzf, *.mvf,*.sav)|*.qzf;*.mvf;*.sav|Alle Dateien (*.*)|*.*||</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Bestätigung</translation>
    </message>
    <message>
        <source>This card has no room to write the following file:
</source>
        <translation>Auf der Karte ist kein Platz für die folgende Datei:
</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Deaktiviert</translation>
    </message>
    <message>
        <source>Part Enabled</source>
        <translation>Teilweise aktiviert</translation>
    </message>
    <message>
        <source>All Enabled</source>
        <translation>Alle aktiviert</translation>
    </message>
    <message>
        <source>No Golden Finger</source>
        <translation>Keine Cheats</translation>
    </message>
    <message>
        <source>Can&apos;t Support</source>
        <translation>Nicht möglich</translation>
    </message>
    <message>
        <source>No QZWriter found</source>
        <translation>Kein QZWriter gefunden</translation>
    </message>
    <message>
        <source>No QZ cart found</source>
        <translation>Keine QZ-Karte gefunden</translation>
    </message>
    <message>
        <source>Found QZ cart (Size : %.2fMB), RomSize remain: %.2fMB, SaverSize remain: %.0fKB</source>
        <translation>QZ-Karte gefunden (Größe: %.2f MBit), ROM frei: %.2f MBit, Speicher frei: %.0f KBit</translation>
    </message>
    <message>
        <source>Current read progress : %.2f%% [%.2fM / %.2fM]</source>
        <translation>Lesefortschritt: %.2f%% [%.2fM / %.2fM]</translation>
    </message>
    <message>
        <source>Current erase progress : %.2f%% [%.2fM / %.2fM]</source>
        <translation>Löschfortschritt: %.2f%% [%.2fM / %.2fM]</translation>
    </message>
    <message>
        <source>Current write progress : %.2f%% [%.2fM / %.2fM]</source>
        <translation>Schreibfortschritt: %.2f%% [%.2fM / %.2fM]</translation>
    </message>
    <message>
        <source>SRAM backup : %.2f%% [%.2fM / %.2fM]</source>
        <translation>SRAM-Sicherung: %.2f%% [%.2fM / %.2fM]</translation>
    </message>
    <message>
        <source>SRAM restore progress : %.2f%% [%.2fM / %.2fM]</source>
        <translation>SRAM-Wiederherstellung: %.2f%% [%.2fM / %.2fM]</translation>
    </message>
    <message>
        <source>SRAM verify progress : %.2f%%</source>
        <translation>SRAM-Prüfung: %.2f%%</translation>
    </message>
    <message>
        <source>Battery check progress : %.2f%% [%.2fM / %.2fM]</source>
        <translation>Batterieprüfung: %.2f%% [%.2fM / %.2fM]</translation>
    </message>
    <message>
        <source>     File : </source>
        <translation>     Datei: </translation>
    </message>
    <message>
        <source>     Game : </source>
        <translation>     Spiel: </translation>
    </message>
    <message>
        <source>        File :</source>
        <translation>        Datei:</translation>
    </message>
    <message>
        <source>%lu sec</source>
        <translation>%lu s</translation>
    </message>
    <message>
        <source>Please remove cartridge, and insert after a while.</source>
        <translation>Bitte entnehmen Sie die Karte und stecken Sie sie nach einer Weile wieder ein.</translation>
    </message>
    <message>
        <source>Battery Check</source>
        <translation>Batterieprüfung</translation>
    </message>
    <message>
        <source>QZ Rom Checker</source>
        <translation>QZ-ROM-Prüfer</translation>
    </message>
    <message>
        <source>QZ Boot Loader</source>
        <translation>QZ-Startmenü</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Fehlgeschlagen</translation>
    </message>
    <message>
        <source>This operation will destroy all roms, do you want to continue?</source>
        <translation>Dieser Vorgang löscht alle ROMs. Möchten Sie fortfahren?</translation>
    </message>
    <message>
        <source>This operation will destroy all saver, do you want to continue?</source>
        <translation>Dieser Vorgang löscht alle Spielstände. Möchten Sie fortfahren?</translation>
    </message>
    <message>
        <source>ROM verify successfully.</source>
        <translation>ROM erfolgreich geprüft.</translation>
    </message>
    <message>
        <source>ROM verify failed. Failed block is %d.</source>
        <translation>ROM-Prüfung fehlgeschlagen. Fehlerhafter Block: %d.</translation>
    </message>
    <message>
        <source>Sram verify successfully.</source>
        <translation>SRAM erfolgreich geprüft.</translation>
    </message>
    <message>
        <source>Sram verify failed. Failed block is %d.</source>
        <translation>SRAM-Prüfung fehlgeschlagen. Fehlerhafter Block: %d.</translation>
    </message>
    <message>
        <source>Battery checked successful.</source>
        <translation>Batterie erfolgreich geprüft.</translation>
    </message>
    <message>
        <source>Check battery failed, failed at block %d.</source>
        <translation>Batterieprüfung fehlgeschlagen bei Block %d.</translation>
    </message>
    <message>
        <source>No rom was selected.</source>
        <translation>Es wurde keine ROM ausgewählt.</translation>
    </message>
    <message>
        <source>File %s can&apos;t open。</source>
        <translation>Datei %s kann nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>Total game size is larger than card size.
Program may write corrupted games.
Still continue?</source>
        <translation>Die Gesamtgröße der Spiele übersteigt die Kartengröße.
Das Programm schreibt möglicherweise beschädigte Spiele.
Trotzdem fortfahren?</translation>
    </message>
    <message>
        <source>Can&apos;t open file %s, GetLastError() return %.8x.</source>
        <translation>Datei %s kann nicht geöffnet werden, GetLastError() liefert %.8x.</translation>
    </message>
    <message>
        <source>Cannot write %s: the folder %s does not exist or cannot be written.</source>
        <translation>%s kann nicht geschrieben werden: Der Ordner %s existiert nicht oder ist schreibgeschützt.</translation>
    </message>
    <message>
        <source>The save file %s holds %llu bytes, but the game&apos;s save area holds %llu: the last %llu bytes would be dropped.
Restore the first %llu bytes?</source>
        <translation>Die Spielstanddatei %s enthält %llu Byte, der Speicherbereich des Spiels fasst aber nur %llu: Die letzten %llu Byte würden verworfen.
Die ersten %llu Byte wiederherstellen?</translation>
    </message>
    <message>
        <source>The save file %s is empty: nothing to restore.</source>
        <translation>Die Spielstanddatei %s ist leer: Es gibt nichts wiederherzustellen.</translation>
    </message>
    <message>
        <source>%s has no save area.</source>
        <translation>%s hat keinen Speicherbereich.</translation>
    </message>
    <message>
        <source>The writer was lost while restoring %s.</source>
        <translation>Der Writer ging beim Wiederherstellen von %s verloren.</translation>
    </message>
    <message>
        <source>The recovery file %s of a write that was cut off was not used: %s. Delete it to write to this writer again.</source>
        <translation>Die Wiederherstellungsdatei %s eines abgebrochenen Schreibvorgangs wurde nicht verwendet: %s. Löschen Sie sie, um wieder mit diesem Writer zu schreiben.</translation>
    </message>
    <message>
        <source>A write to the cartridge in this writer was cut off; %s holds the start of its erase block at %s, but the cartridge in the writer now does not match it, so nothing was restored. Put that cartridge back to restore it, or delete the file to give it up.</source>
        <translation>Ein Schreibvorgang auf die Karte in diesem Writer wurde abgebrochen; %s enthält den Anfang ihres Löschblocks bei %s, aber die Karte im Writer passt nicht dazu, daher wurde nichts wiederhergestellt. Stecken Sie diese Karte wieder ein, um sie wiederherzustellen, oder löschen Sie die Datei, um darauf zu verzichten.</translation>
    </message>
    <message>
        <source>The writer was lost while restoring the erase block at %s from %s; the restore is tried again when the writer is next connected.</source>
        <translation>Der Writer ging beim Wiederherstellen des Löschblocks bei %s aus %s verloren; die Wiederherstellung wird beim nächsten Anschließen des Writers erneut versucht.</translation>
    </message>
    <message>
        <source>The erase block at %s did not read back as restored from %s; the file is kept and the restore is tried again when the writer is next connected.</source>
        <translation>Der Löschblock bei %s wurde nach der Wiederherstellung aus %s nicht korrekt zurückgelesen; die Datei bleibt erhalten und die Wiederherstellung wird beim nächsten Anschließen des Writers erneut versucht.</translation>
    </message>
    <message>
        <source>%s. Delete it by hand.</source>
        <translation>%s. Löschen Sie sie von Hand.</translation>
    </message>
    <message>
        <source>A write to this cartridge was cut off before it ended; the erase block at %s was restored from %s as it was before that write. The games already on the cartridge are whole; the games of that write are not on it.</source>
        <translation>Ein Schreibvorgang auf diese Karte wurde vor dem Ende abgebrochen; der Löschblock bei %s wurde aus %s so wiederhergestellt, wie er vor diesem Schreibvorgang war. Die Spiele, die bereits auf der Karte waren, sind vollständig; die Spiele dieses Schreibvorgangs sind nicht auf der Karte.</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <source>Option</source>
        <translation>Option</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Adresse</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Daten</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Aktiv</translation>
    </message>
    <message>
        <source>Set GoldFinger for %s</source>
        <translation>Cheatcodes für %s</translation>
    </message>
    <message>
        <source>Disable</source>
        <translation>Inaktiv</translation>
    </message>
    <message>
        <source>Gold Finger File(*.gff, *.txt)|*.gf;*.txt|All Files (*.*)|*.*||</source>
        <translation>Cheatcode-Datei (*.gff, *.txt)|*.gf;*.txt|Alle Dateien (*.*)|*.*||</translation>
    </message>
    <message>
        <source>Read the games back after writing them and compare them with what was sent
Verify After Write</source>
        <translation>Die Spiele nach dem Schreiben zurücklesen und mit dem Gesendeten vergleichen
Nach dem Schreiben prüfen</translation>
    </message>
    <message>
        <source>Verify failed: %s does not read back as it was written (first difference at 0x%06X). The games after it were not written. The cartridge&apos;s flash may be worn or faulty: ROM Check tests it.</source>
        <translation>Prüfung fehlgeschlagen: %s liest sich nicht so zurück, wie es geschrieben wurde (erster Unterschied bei 0x%06X). Die Spiele danach wurden nicht geschrieben. Der Flash-Speicher der Karte ist vielleicht abgenutzt oder defekt: die ROM-Prüfung testet ihn.</translation>
    </message>
    <message>
        <source>The command was stopped by an unexpected error: %s

The manager goes on; what the command had not done yet was not done.</source>
        <translation>Der Befehl wurde durch einen unerwarteten Fehler abgebrochen: %s

Das Programm läuft weiter; was der Befehl noch nicht getan hatte, wurde nicht getan.</translation>
    </message>
    <message>
        <source>an error of unknown kind</source>
        <translation>ein Fehler unbekannter Art</translation>
    </message>
    <message>
        <source>The cheat codes could not be saved: %s

The changes stay with the game while it is in the list and are lost when it leaves the list.</source>
        <translation>Die Cheatcodes konnten nicht gespeichert werden: %s

Die Änderungen bleiben beim Spiel, solange es in der Liste steht, und gehen verloren, wenn es die Liste verlässt.</translation>
    </message>
    <message>
        <source>The settings file %s was damaged (%s). It was kept as %s, and the manager starts with the default settings.</source>
        <translation>Die Einstellungsdatei %s war beschädigt (%s). Sie wurde als %s aufbewahrt, und das Programm startet mit den Standardeinstellungen.</translation>
    </message>
    <message>
        <source>The settings file %s is damaged (%s) and could not be set aside (%s). The manager starts with the default settings and cannot save them until the file is removed.</source>
        <translation>Die Einstellungsdatei %s ist beschädigt (%s) und konnte nicht beiseitegelegt werden (%s). Das Programm startet mit den Standardeinstellungen und kann sie nicht speichern, bis die Datei entfernt ist.</translation>
    </message>
    <message>
        <source>The settings could not be read: %s

The manager starts with the default settings.</source>
        <translation>Die Einstellungen konnten nicht gelesen werden: %s

Das Programm startet mit den Standardeinstellungen.</translation>
    </message>
    <message>
        <source>The settings could not be saved: %s

Changes made now are lost when the manager closes.</source>
        <translation>Die Einstellungen konnten nicht gespeichert werden: %s

Jetzt vorgenommene Änderungen gehen beim Schließen des Programms verloren.</translation>
    </message>
    <message>
        <source>No writer is connected, so these files were not added to the list:</source>
        <translation>Es ist kein Writer angeschlossen, daher wurden diese Dateien nicht zur Liste hinzugefügt:</translation>
    </message>
    <message>
        <source>The writer holds no cartridge, so these files were not added to the list:</source>
        <translation>Im Writer steckt keine Karte, daher wurden diese Dateien nicht zur Liste hinzugefügt:</translation>
    </message>
    <message>
        <source>No writer is attached. Make a virtual writer with a simulated 32 MB cartridge in %s, so that every command can be tried without hardware?

A real writer plugged in later is used instead of it.</source>
        <translation>Es ist kein Writer angeschlossen. Einen virtuellen Writer mit einer simulierten 32-MB-Karte in %s anlegen, damit sich jeder Befehl ohne Hardware ausprobieren lässt?

Ein später angeschlossener echter Writer wird stattdessen verwendet.</translation>
    </message>
    <message>
        <source>The virtual writer could not be made in %s: %s</source>
        <translation>Der virtuelle Writer konnte in %s nicht angelegt werden: %s</translation>
    </message>
    <message>
        <source>The cartridge holds a game written without the boot loader: no game can be added behind it. Format the cartridge first, or write one game alone without the boot loader.</source>
        <translation>Die Karte enthält ein Spiel, das ohne Bootloader geschrieben wurde: Dahinter kann kein Spiel angefügt werden. Formatieren Sie zuerst die Karte, oder schreiben Sie ein einzelnes Spiel ohne Bootloader.</translation>
    </message>
    <message>
        <source>Nothing was written: the recovery file that keeps the games on the cartridge safe while games are appended could not be written (%s).</source>
        <translation>Es wurde nichts geschrieben: Die Wiederherstellungsdatei, die die Spiele auf der Karte beim Anfügen schützt, konnte nicht geschrieben werden (%s).</translation>
    </message>
    <message>
        <source>Nothing was written: a write that was cut off is not yet undone (see the message before this one).</source>
        <translation>Es wurde nichts geschrieben: Ein abgebrochener Schreibvorgang ist noch nicht rückgängig gemacht (siehe die vorige Meldung).</translation>
    </message>
    <message>
        <source>%s is not a GBA image (its header has neither the GBA logo nor the fixed byte 0x96 at 0xB2); it was not written.</source>
        <translation>%s ist kein GBA-Image (sein Header hat weder das GBA-Logo noch das feste Byte 0x96 bei 0xB2); es wurde nicht geschrieben.</translation>
    </message>
    <message>
        <source>The writer was lost during the write.</source>
        <translation>Die Verbindung zum Writer ging während des Schreibens verloren.</translation>
    </message>
    <message>
        <source>%s was not written.</source>
        <translation>%s wurde nicht geschrieben.</translation>
    </message>
    <message>
        <source>The games already on the cartridge are put back as they were when the writer is next connected.</source>
        <translation>Die Spiele, die schon auf der Karte waren, werden beim nächsten Verbinden des Writers wiederhergestellt.</translation>
    </message>
    <message>
        <source>The recovery file could not be removed (%s). The games just written are whole on the cartridge; delete the file, as writes are refused while it stays.</source>
        <translation>Die Wiederherstellungsdatei konnte nicht entfernt werden (%s). Die eben geschriebenen Spiele sind vollständig auf der Karte; löschen Sie die Datei, denn solange sie bleibt, wird das Schreiben verweigert.</translation>
    </message>
    <message>
        <source>There was no room left on the cartridge for %s (its flash, its save RAM or the boot loader menu is full); it was not written.</source>
        <translation>Auf der Karte war kein Platz mehr für %s (Flash, Speicher-RAM oder Bootloader-Menü ist voll); es wurde nicht geschrieben.</translation>
    </message>
    <message>
        <source>%s: the header lacked the GBA logo, which was put in place (the menu finds games by it).</source>
        <translation>%s: Dem Header fehlte das GBA-Logo; es wurde eingesetzt (das Menü findet Spiele daran).</translation>
    </message>
    <message>
        <source>The file %s does not exist.</source>
        <translation>Die Datei %s existiert nicht.</translation>
    </message>
    <message>
        <source>The file %s is not a GBA image: its header has neither the GBA logo nor the fixed byte 0x96 at 0xB2.</source>
        <translation>Die Datei %s ist kein GBA-Image: Ihr Header hat weder das GBA-Logo noch das feste Byte 0x96 bei 0xB2.</translation>
    </message>
    <message>
        <source>%s: with it the games would take more than the %u MB of flash a write can use.</source>
        <translation>%s: Damit bräuchten die Spiele mehr als die %u MB Flash, die ein Schreibvorgang nutzen kann.</translation>
    </message>
    <message>
        <source>The save RAM has no room for the save area of %s: its %u units of 16 KB would end at unit %u, past the %u units (256 KB) the save RAM holds.</source>
        <translation>Im Speicher-RAM ist kein Platz für den Speicherbereich von %s: Seine %u Einheiten zu 16 KB würden bei Einheit %u enden, hinter den %u Einheiten (256 KB) des Speicher-RAMs.</translation>
    </message>
    <message>
        <source>The boot loader menu has no room for %s: it lists at most %u games.</source>
        <translation>Im Bootloader-Menü ist kein Platz für %s: Es listet höchstens %u Spiele.</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Hinweis</translation>
    </message>
    <message>
        <source>%s is not on the cartridge: it is a file still to be written. Only a game on the cartridge can be read back or have its save backed up or restored; nothing was transferred.</source>
        <translation>%s ist nicht auf der Karte: Es ist eine Datei, die noch geschrieben werden muss. Nur ein Spiel auf der Karte kann zurückgelesen oder sein Spielstand gesichert oder wiederhergestellt werden; es wurde nichts übertragen.</translation>
    </message>
    <message>
        <source>Backup and restore work on games on the cartridge; this row is a file not yet written.</source>
        <translation>Sichern und Wiederherstellen gelten für Spiele auf der Karte; diese Zeile ist eine noch nicht geschriebene Datei.</translation>
    </message>
    <message>
        <source>The writer was lost while reading from the cartridge; %s was left as it was.</source>
        <translation>Der Writer ging beim Lesen von der Karte verloren; %s blieb unverändert.</translation>
    </message>
    <message>
        <source>The writer was lost while reading from the cartridge; %s was not written.</source>
        <translation>Der Writer ging beim Lesen von der Karte verloren; %s wurde nicht geschrieben.</translation>
    </message>
    <message>
        <source>The directory entry of %s is damaged: it claims %u bytes from 0x%06X, past the end of the %u-byte flash. Nothing was read or written.</source>
        <translation>Der Verzeichniseintrag von %s ist beschädigt: Er gibt %u Byte ab 0x%06X an, über das Ende des Flash-Speichers von %u Byte hinaus. Es wurde nichts gelesen oder geschrieben.</translation>
    </message>
    <message>
        <source>The directory entry of %s is damaged: its save area (units %u to %u) runs past the end of the %u-byte save RAM. Nothing was read or written.</source>
        <translation>Der Verzeichniseintrag von %s ist beschädigt: Sein Speicherbereich (Einheiten %u bis %u) reicht über das Ende des Spielstandspeichers von %u Byte hinaus. Es wurde nichts gelesen oder geschrieben.</translation>
    </message>
    <message>
        <source>This game&apos;s directory entry is damaged: it claims more than the cartridge holds.</source>
        <translation>Der Verzeichniseintrag dieses Spiels ist beschädigt: Er gibt mehr an, als die Karte fasst.</translation>
    </message>
    <message>
        <source>The cartridge&apos;s flash did not report ready within 10 seconds: the job was stopped there and did not finish. Check that the cartridge sits firmly in the writer; ROM Check tests its flash.</source>
        <translation>Der Flash-Speicher der Karte meldete sich nicht innerhalb von 10 Sekunden bereit: Der Vorgang wurde dort abgebrochen und nicht beendet. Prüfen Sie, ob die Karte fest im Writer sitzt; die ROM-Prüfung testet ihren Flash-Speicher.</translation>
    </message>
    <message>
        <source>A write to a cartridge in this writer was cut off; %s holds the start of its erase block at %s. The cartridge in the writer is blank there, as any blank cartridge is, so it cannot be told whether it is that cartridge. Put the block back onto this cartridge? Answer No if it is another one: nothing is written and the file is kept.</source>
        <translation>Ein Schreibvorgang auf eine Karte in diesem Writer wurde abgebrochen; %s enthält den Anfang ihres Löschblocks bei %s. Die Karte im Writer ist dort leer, wie jede leere Karte, daher lässt sich nicht erkennen, ob es diese Karte ist. Den Block auf diese Karte zurückschreiben? Antworten Sie mit Nein, wenn es eine andere ist: dann wird nichts geschrieben und die Datei bleibt erhalten.</translation>
    </message>
    <message>
        <source>The rules file %s cannot be used: %s.</source>
        <translation>Die Regeldatei %s kann nicht verwendet werden: %s.</translation>
    </message>
    <message>
        <source>it ends inside its header</source>
        <translation>sie endet mitten in ihrem Header</translation>
    </message>
    <message>
        <source>its header goes on behind its checksum</source>
        <translation>ihr Header geht hinter ihrer Prüfsumme weiter</translation>
    </message>
    <message>
        <source>it was written by an older version of this program, whose files do not say enough to restore a block safely</source>
        <translation>sie wurde von einer älteren Version dieses Programms geschrieben, deren Dateien nicht genug angeben, um einen Block sicher wiederherzustellen</translation>
    </message>
    <message>
        <source>it is not a recovery file of this program</source>
        <translation>sie ist keine Wiederherstellungsdatei dieses Programms</translation>
    </message>
    <message>
        <source>its header lacks a line or holds a bad number</source>
        <translation>ihrem Header fehlt eine Zeile, oder er enthält eine ungültige Zahl</translation>
    </message>
    <message>
        <source>its header holds a line of no recovery file</source>
        <translation>ihr Header enthält eine Zeile, die in keine Wiederherstellungsdatei gehört</translation>
    </message>
    <message>
        <source>it does not match its checksum</source>
        <translation>sie passt nicht zu ihrer Prüfsumme</translation>
    </message>
    <message>
        <source>its block address or length is impossible</source>
        <translation>ihre Blockadresse oder Länge ist unmöglich</translation>
    </message>
    <message>
        <source>it does not hold the bytes its header names</source>
        <translation>sie enthält nicht die Bytes, die ihr Header angibt</translation>
    </message>
    <message>
        <source>it is not as this program writes it</source>
        <translation>sie ist nicht so, wie dieses Programm sie schreibt</translation>
    </message>
    <message>
        <source>it was written for another writer (%s)</source>
        <translation>sie wurde für einen anderen Writer geschrieben (%s)</translation>
    </message>
    <message>
        <source>it is a folder, not a file</source>
        <translation>an ihrer Stelle steht ein Ordner, keine Datei</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>sie ist keine reguläre Datei</translation>
    </message>
    <message>
        <source>it is larger than %llu bytes</source>
        <translation>sie ist größer als %llu Bytes</translation>
    </message>
    <message>
        <source>it cannot be read (%s)</source>
        <translation>sie kann nicht gelesen werden (%s)</translation>
    </message>
    <message>
        <source>it does not name the loader (%s)</source>
        <translation>sie nennt das Ladeprogramm nicht (%s)</translation>
    </message>
    <message>
        <source>%s cannot be removed: %s</source>
        <translation>%s kann nicht gelöscht werden: %s</translation>
    </message>
    <message>
        <source>the folder %s cannot be made: %s</source>
        <translation>der Ordner %s kann nicht angelegt werden: %s</translation>
    </message>
    <message>
        <source>%s cannot be written: %s</source>
        <translation>%s kann nicht geschrieben werden: %s</translation>
    </message>
    <message>
        <source>The file %s cannot be used: %s.</source>
        <translation>Die Datei %s kann nicht verwendet werden: %s.</translation>
    </message>
    <message>
        <source>it does not exist</source>
        <translation>sie existiert nicht</translation>
    </message>
    <message>
        <source>it got shorter while it was read</source>
        <translation>sie wurde beim Lesen kürzer</translation>
    </message>
    <message>
        <source>Cannot make the cheat folder %s for %s: %s</source>
        <translation>Der Cheat-Ordner %s für %s kann nicht angelegt werden: %s</translation>
    </message>
    <message>
        <source>There are no cheats to save.</source>
        <translation>Es gibt keine Cheats zum Speichern.</translation>
    </message>
    <message>
        <source>The cheats have no file to be saved to.</source>
        <translation>Für die Cheats gibt es keine Datei, in die sie gespeichert werden können.</translation>
    </message>
    <message>
        <source>The settings file %s is damaged (%s). It is left as it is and no setting is saved until it is repaired or removed.</source>
        <translation>Die Einstellungsdatei %s ist beschädigt (%s). Sie bleibt, wie sie ist, und keine Einstellung wird gespeichert, bis sie repariert oder entfernt ist.</translation>
    </message>
    <message>
        <source>line %u: %s</source>
        <translation>Zeile %u: %s</translation>
    </message>
    <message>
        <source>the file is empty</source>
        <translation>die Datei ist leer</translation>
    </message>
    <message>
        <source>the file ends early (it is cut short)</source>
        <translation>die Datei endet zu früh (sie ist abgeschnitten)</translation>
    </message>
    <message>
        <source>not a registry file (&quot;QZREG 1&quot; expected)</source>
        <translation>keine Registrierungsdatei („QZREG 1“ erwartet)</translation>
    </message>
    <message>
        <source>text after the end line</source>
        <translation>Text nach der Endzeile</translation>
    </message>
    <message>
        <source>a value this program cannot read</source>
        <translation>ein Wert, den dieses Programm nicht lesen kann</translation>
    </message>
    <message>
        <source>unreadable line</source>
        <translation>unlesbare Zeile</translation>
    </message>
    <message>
        <source>&quot;%s&quot; line %u: %s</source>
        <translation>„%s“ Zeile %u: %s</translation>
    </message>
    <message>
        <source>expected key=value</source>
        <translation>Schlüssel=Wert erwartet</translation>
    </message>
    <message>
        <source>unknown capacity &quot;%s&quot; (16, 32 or 64 MB)</source>
        <translation>unbekannte Kapazität „%s“ (16, 32 oder 64 MB)</translation>
    </message>
    <message>
        <source>unknown cartridge model &quot;%s&quot; (1 or 2)</source>
        <translation>unbekanntes Kartenmodell „%s“ (1 oder 2)</translation>
    </message>
    <message>
        <source>%s must be one of: %s</source>
        <translation>%s muss einer dieser Werte sein: %s</translation>
    </message>
    <message>
        <source>%s must be a number</source>
        <translation>%s muss eine Zahl sein</translation>
    </message>
    <message>
        <source>%s must be numbers separated by commas</source>
        <translation>%s müssen durch Kommas getrennte Zahlen sein</translation>
    </message>
    <message>
        <source>unknown setting &quot;%s&quot;</source>
        <translation>unbekannte Einstellung „%s“</translation>
    </message>
    <message>
        <source>&quot;%s&quot; lacks %s</source>
        <translation>„%s“ fehlt %s</translation>
    </message>
    <message>
        <source>&quot;%s&quot; holds %llu bytes; a %u MB cartridge needs %llu</source>
        <translation>„%s“ enthält %llu Bytes; eine Karte mit %u MB braucht %llu</translation>
    </message>
    <message>
        <source>&quot;%s&quot; holds %llu bytes; the save RAM needs %llu</source>
        <translation>„%s“ enthält %llu Bytes; der Speicherstand-RAM braucht %llu</translation>
    </message>
    <message>
        <source>cannot make &quot;%s&quot;: no cartridge holds %u bytes (16, 32 or 64 MB)</source>
        <translation>„%s“ kann nicht angelegt werden: keine Karte fasst %u Bytes (16, 32 oder 64 MB)</translation>
    </message>
    <message>
        <source>&quot;%s&quot; exists and is not a folder</source>
        <translation>„%s“ existiert und ist kein Ordner</translation>
    </message>
    <message>
        <source>&quot;%s&quot; is not empty; choose a new folder</source>
        <translation>„%s“ ist nicht leer; wählen Sie einen neuen Ordner</translation>
    </message>
    <message>
        <source>virtual writer folder &quot;%s&quot; does not exist</source>
        <translation>der Ordner des virtuellen Writers „%s“ existiert nicht</translation>
    </message>
    <message>
        <source>&quot;%s&quot; is not a virtual writer folder, or was left half-made: %s is missing</source>
        <translation>„%s“ ist kein Ordner eines virtuellen Writers oder wurde nur halb angelegt: %s fehlt</translation>
    </message>
    <message>
        <source>%s should hold %llu bytes</source>
        <translation>%s sollte %llu Bytes enthalten</translation>
    </message>
    <message>
        <source>cannot map %s: %s</source>
        <translation>%s kann nicht in den Speicher abgebildet werden: %s</translation>
    </message>
    <message>
        <source>The virtual writer &quot;%s&quot; is busy: another program (or another qz) is using it.</source>
        <translation>Der virtuelle Writer „%s“ ist belegt: ein anderes Programm (oder ein anderes qz) verwendet ihn.</translation>
    </message>
    <message>
        <source>The virtual writer &quot;%s&quot; is busy: another program (%s, process %s) is using it.</source>
        <translation>Der virtuelle Writer „%s“ ist belegt: ein anderes Programm (%s, Prozess %s) verwendet ihn.</translation>
    </message>
    <message>
        <source>Cannot lock the virtual writer &quot;%s&quot;: %s</source>
        <translation>Der virtuelle Writer „%s“ kann nicht gesperrt werden: %s</translation>
    </message>
    <message>
        <source>The archive %s cannot be used: %s.</source>
        <translation>Das Archiv %s kann nicht verwendet werden: %s.</translation>
    </message>
    <message>
        <source>The archive %s is truncated.</source>
        <translation>Das Archiv %s ist abgeschnitten.</translation>
    </message>
    <message>
        <source>The archive %s is not a ZIP archive (no end of central directory).</source>
        <translation>Das Archiv %s ist kein ZIP-Archiv (kein Ende des zentralen Verzeichnisses).</translation>
    </message>
    <message>
        <source>The archive %s spans several volumes, which is not supported.</source>
        <translation>Das Archiv %s erstreckt sich über mehrere Datenträger; das wird nicht unterstützt.</translation>
    </message>
    <message>
        <source>The archive %s uses the ZIP64 format, which is not supported.</source>
        <translation>Das Archiv %s verwendet das ZIP64-Format; das wird nicht unterstützt.</translation>
    </message>
    <message>
        <source>The archive %s is damaged: its central directory lies outside the file.</source>
        <translation>Das Archiv %s ist beschädigt: sein zentrales Verzeichnis liegt außerhalb der Datei.</translation>
    </message>
    <message>
        <source>The archive %s is damaged: its central directory is cut short.</source>
        <translation>Das Archiv %s ist beschädigt: sein zentrales Verzeichnis ist abgeschnitten.</translation>
    </message>
    <message>
        <source>The archive %s holds a member whose name leads outside the folder: %s.</source>
        <translation>Das Archiv %s enthält einen Eintrag, dessen Name aus dem Ordner hinausführt: %s.</translation>
    </message>
    <message>
        <source>The archive %s holds a link, which is not extracted: %s.</source>
        <translation>Das Archiv %s enthält eine Verknüpfung, die nicht entpackt wird: %s.</translation>
    </message>
    <message>
        <source>The archive %s cannot be extracted: the folder %s cannot be made.</source>
        <translation>Das Archiv %s kann nicht entpackt werden: der Ordner %s kann nicht angelegt werden.</translation>
    </message>
    <message>
        <source>The archive %s cannot be extracted: the file %s cannot be written (%s).</source>
        <translation>Das Archiv %s kann nicht entpackt werden: die Datei %s kann nicht geschrieben werden (%s).</translation>
    </message>
    <message>
        <source>The archive %s holds an encrypted member: %s.</source>
        <translation>Das Archiv %s enthält einen verschlüsselten Eintrag: %s.</translation>
    </message>
    <message>
        <source>The archive %s holds a member compressed with a method that is not supported (%s, method %u): %s.</source>
        <translation>Das Archiv %s enthält einen Eintrag, der mit einem nicht unterstützten Verfahren komprimiert ist (%s, Verfahren %u): %s.</translation>
    </message>
    <message>
        <source>The archive %s holds a member compressed with a method that is not supported (method %u): %s.</source>
        <translation>Das Archiv %s enthält einen Eintrag, der mit einem nicht unterstützten Verfahren komprimiert ist (Verfahren %u): %s.</translation>
    </message>
    <message>
        <source>The archive %s is damaged: member %s lies outside the file.</source>
        <translation>Das Archiv %s ist beschädigt: der Eintrag %s liegt außerhalb der Datei.</translation>
    </message>
    <message>
        <source>The archive %s is damaged: member %s has no local header.</source>
        <translation>Das Archiv %s ist beschädigt: der Eintrag %s hat keinen lokalen Kopf.</translation>
    </message>
    <message>
        <source>The archive %s is damaged: the data of member %s lie outside the file.</source>
        <translation>Das Archiv %s ist beschädigt: die Daten des Eintrags %s liegen außerhalb der Datei.</translation>
    </message>
    <message>
        <source>The archive %s is damaged: the sizes of stored member %s differ.</source>
        <translation>Das Archiv %s ist beschädigt: die Größen des gespeicherten Eintrags %s weichen voneinander ab.</translation>
    </message>
    <message>
        <source>The archive %s is damaged: member %s holds more data than its entry says.</source>
        <translation>Das Archiv %s ist beschädigt: der Eintrag %s enthält mehr Daten, als sein Verzeichniseintrag angibt.</translation>
    </message>
    <message>
        <source>The archive %s cannot be inflated: zlib failed to start.</source>
        <translation>Das Archiv %s kann nicht entpackt werden: zlib ließ sich nicht starten.</translation>
    </message>
    <message>
        <source>The archive %s is damaged: the data of member %s end early.</source>
        <translation>Das Archiv %s ist beschädigt: die Daten des Eintrags %s enden zu früh.</translation>
    </message>
    <message>
        <source>The archive %s is damaged: member %s cannot be inflated (%s).</source>
        <translation>Das Archiv %s ist beschädigt: der Eintrag %s kann nicht entpackt werden (%s).</translation>
    </message>
    <message>
        <source>The archive %s is damaged: member %s holds less data than its entry says.</source>
        <translation>Das Archiv %s ist beschädigt: der Eintrag %s enthält weniger Daten, als sein Verzeichniseintrag angibt.</translation>
    </message>
    <message>
        <source>The archive %s is damaged: member %s fails its CRC check.</source>
        <translation>Das Archiv %s ist beschädigt: der Eintrag %s besteht die CRC-Prüfung nicht.</translation>
    </message>
    <message>
        <source>The archive %s holds %s, which is too large for an image (%u bytes).</source>
        <translation>Das Archiv %s enthält %s, das für ein Abbild zu groß ist (%u Bytes).</translation>
    </message>
    <message>
        <source>The archive %s holds no image: member names are matched with a lower-case &quot;.gba&quot;, and it holds no members.</source>
        <translation>Das Archiv %s enthält kein Abbild: die Namen der Einträge werden mit einem kleingeschriebenen „.gba“ verglichen, und es enthält keine Einträge.</translation>
    </message>
    <message>
        <source>The archive %s holds no image: member names are matched with a lower-case &quot;.gba&quot;; it holds %s.</source>
        <translation>Das Archiv %s enthält kein Abbild: die Namen der Einträge werden mit einem kleingeschriebenen „.gba“ verglichen; es enthält %s.</translation>
    </message>
    <message>
        <source>%s and %u more</source>
        <translation>%s und %u weitere</translation>
    </message>
    <message>
        <source>The plug-in for %s cannot be used. %s</source>
        <translation>Das Plug-in für %s kann nicht verwendet werden. %s</translation>
    </message>
    <message>
        <source>The plug-in %s took %s but its answer cannot be used: %s.</source>
        <translation>Das Plug-in %s hat %s übernommen, aber seine Antwort kann nicht verwendet werden: %s.</translation>
    </message>
    <message>
        <source>a text without its end</source>
        <translation>ein Text ohne sein Ende</translation>
    </message>
    <message>
        <source>no image file at the path it gave</source>
        <translation>keine Abbilddatei unter dem angegebenen Pfad</translation>
    </message>
    <message>
        <source>a ROM size of %u bytes</source>
        <translation>eine ROM-Größe von %u Bytes</translation>
    </message>
    <message>
        <source>%u save units, more than %u</source>
        <translation>%u Speicherstand-Einheiten, mehr als %u</translation>
    </message>
    <message>
        <source>The file %s is empty.</source>
        <translation>Die Datei %s ist leer.</translation>
    </message>
    <message>
        <source>Cannot make a temporary folder in %s</source>
        <translation>In %s kann kein temporärer Ordner angelegt werden</translation>
    </message>
    <message>
        <source>Cannot use USB (libusb): %s</source>
        <translation>USB kann nicht verwendet werden (libusb): %s</translation>
    </message>
    <message>
        <source>Cannot open the writer %s: permission denied. Install the udev rule 60-qz-writer.rules (shipped in packaging/udev/) into /etc/udev/rules.d/, run &quot;udevadm control --reload &amp;&amp; udevadm trigger&quot; as root, then plug the writer in again (README, &quot;The real writer&quot;).</source>
        <translation>Der Writer %s kann nicht geöffnet werden: Zugriff verweigert. Installieren Sie die udev-Regel 60-qz-writer.rules (mitgeliefert in packaging/udev/) nach /etc/udev/rules.d/, führen Sie „udevadm control --reload &amp;&amp; udevadm trigger“ als root aus und stecken Sie den Writer dann neu ein (README, „The real writer“).</translation>
    </message>
    <message>
        <source>Cannot open the writer %s: another program (or another qz) is using it.</source>
        <translation>Der Writer %s kann nicht geöffnet werden: ein anderes Programm (oder ein anderes qz) verwendet ihn.</translation>
    </message>
    <message>
        <source>Cannot open the writer %s: it was unplugged.</source>
        <translation>Der Writer %s kann nicht geöffnet werden: er wurde abgesteckt.</translation>
    </message>
    <message>
        <source>Cannot open the writer %s: %s.</source>
        <translation>Der Writer %s kann nicht geöffnet werden: %s.</translation>
    </message>
    <message>
        <source>the flash of %s is erased: nothing to export</source>
        <translation>der Flash-Speicher von %s ist gelöscht: nichts zu exportieren</translation>
    </message>
    <message>
        <source>The recovery file %s of a write that was cut off is still there (see the message before this one); nothing was written.</source>
        <translation>Die Wiederherstellungsdatei %s eines abgebrochenen Schreibvorgangs ist noch vorhanden (siehe die vorige Meldung); es wurde nichts geschrieben.</translation>
    </message>
    <message>
        <source>This game probably does not have EEPROM saving support!

Continue EEPROM patching?</source>
        <translation>Dieses Spiel unterstützt wahrscheinlich kein Speichern im EEPROM!

Den EEPROM-Patch trotzdem anwenden?</translation>
    </message>
    <message>
        <source>FAT</source>
        <translation>FAT</translation>
    </message>
    <message>
        <source>The manifest %s cannot be used: %s</source>
        <translation>Das Manifest %s ist unbrauchbar: %s</translation>
    </message>
    <message>
        <source>it is no save folder manifest this program wrote</source>
        <translation>es ist kein Manifest von Spielständen, das dieses Programm geschrieben hat</translation>
    </message>
    <message>
        <source>it lists read-back games, not saves</source>
        <translation>es listet zurückgelesene Spiele, keine Spielstände</translation>
    </message>
    <message>
        <source>it lists saves, not read-back games</source>
        <translation>es listet Spielstände, keine zurückgelesenen Spiele</translation>
    </message>
    <message>
        <source>%s does not match the checksum its manifest names</source>
        <translation>%s passt nicht zur Prüfsumme in seinem Manifest</translation>
    </message>
    <message>
        <source>No save snapshot could be kept in %s: %s</source>
        <translation>In %s konnte kein Schnappschuss der Spielstände angelegt werden: %s</translation>
    </message>
    <message>
        <source>There is no snapshot %s.</source>
        <translation>Es gibt keinen Schnappschuss %s.</translation>
    </message>
    <message>
        <source>Snapshot %s is damaged: %s</source>
        <translation>Der Schnappschuss %s ist beschädigt: %s</translation>
    </message>
    <message>
        <source>Slot %u, %s: save kept in %s</source>
        <translation>Platz %u, %s: Spielstand gesichert in %s</translation>
    </message>
    <message>
        <source>Slot %u, %s: game read into %s</source>
        <translation>Platz %u, %s: Spiel gelesen nach %s</translation>
    </message>
    <message>
        <source>Slot %u, %s: save put back (kept from slot %u)</source>
        <translation>Platz %u, %s: Spielstand zurückgeschrieben (gesichert von Platz %u)</translation>
    </message>
    <message>
        <source>Slot %u, %s: skipped, the game is not on this cartridge</source>
        <translation>Platz %u, %s: übersprungen, das Spiel ist nicht auf dieser Karte</translation>
    </message>
    <message>
        <source>Slot %u, %s: skipped, the game has no save area now</source>
        <translation>Platz %u, %s: übersprungen, das Spiel hat jetzt keinen Speicherbereich</translation>
    </message>
    <message>
        <source>Slot %u, %s: skipped, the game&apos;s save area is smaller than the save</source>
        <translation>Platz %u, %s: übersprungen, der Speicherbereich des Spiels ist kleiner als der Spielstand</translation>
    </message>
    <message>
        <source>Slot %u, %s: skipped, %s</source>
        <translation>Platz %u, %s: übersprungen, %s</translation>
    </message>
    <message>
        <source>Slot %u: no save was kept from that slot</source>
        <translation>Platz %u: von diesem Platz wurde kein Spielstand gesichert</translation>
    </message>
    <message>
        <source>The saves were kept first in snapshot %s; Restore From Snapshot (qz snapshots restore %s) brings them back.</source>
        <translation>Die Spielstände wurden zuerst im Schnappschuss %s gesichert; Aus Schnappschuss wiederherstellen (qz snapshots restore %s) holt sie zurück.</translation>
    </message>
    <message>
        <source>Nothing was changed. Make room there, or turn Keep Save Snapshots off (qz: --no-snapshot).</source>
        <translation>Es wurde nichts geändert. Schaffen Sie dort Platz oder schalten Sie Schnappschüsse der Spielstände aus (qz: --no-snapshot).</translation>
    </message>
    <message>
        <source>Save snapshot</source>
        <translation>Schnappschuss der Spielstände</translation>
    </message>
    <message>
        <source>The writer was lost while the saves were read; nothing was changed.</source>
        <translation>Der Writer ging verloren, während die Spielstände gelesen wurden; es wurde nichts geändert.</translation>
    </message>
    <message>
        <source>The whole save RAM was put back from snapshot %s.</source>
        <translation>Der gesamte Speicher der Spielstände wurde aus dem Schnappschuss %s zurückgeschrieben.</translation>
    </message>
    <message>
        <source>Slot %u, %s: skipped, its directory entry claims save RAM past the end</source>
        <translation>Platz %u, %s: übersprungen, sein Verzeichniseintrag beansprucht Speicher hinter dem Ende</translation>
    </message>
    <message>
        <source>No game on the cartridge has a save area; nothing was written.</source>
        <translation>Kein Spiel auf der Karte hat einen Speicherbereich; es wurde nichts geschrieben.</translation>
    </message>
    <message>
        <source>No snapshots have been kept yet.</source>
        <translation>Es wurden noch keine Schnappschüsse angelegt.</translation>
    </message>
    <message>
        <source>The save file %s holds %llu bytes, more than the game&apos;s %u-byte save area.</source>
        <translation>Die Spielstanddatei %s enthält %llu Bytes, mehr als der %u Byte große Speicherbereich des Spiels.</translation>
    </message>
    <message>
        <source>The save %s was put into the save area of %s.</source>
        <translation>Der Spielstand %s wurde in den Speicherbereich von %s geschrieben.</translation>
    </message>
    <message>
        <source>The save %s was put into the save area of %s; the 16-byte clock an emulator kept after it was left out.</source>
        <translation>Der Spielstand %s wurde in den Speicherbereich von %s geschrieben; die 16 Byte lange Uhr, die ein Emulator angehängt hatte, wurde weggelassen.</translation>
    </message>
    <message>
        <source>The save of %s was not written: %s</source>
        <translation>Der Spielstand von %s wurde nicht geschrieben: %s</translation>
    </message>
    <message>
        <source>Read every game of the cartridge back into a folder
Save All Games</source>
        <translation>Jedes Spiel der Karte in einen Ordner zurücklesen
Alle Spiele sichern</translation>
    </message>
    <message>
        <source>Back up every game&apos;s save into a folder
Backup All Sram</source>
        <translation>Den Spielstand jedes Spiels in einen Ordner sichern
Gesamten SRAM sichern</translation>
    </message>
    <message>
        <source>Put the saves of a Backup All Sram folder back onto their games
Restore All Sram</source>
        <translation>Die Spielstände eines Ordners von „Gesamten SRAM sichern“ auf ihre Spiele zurückschreiben
Gesamten SRAM wiederherstellen</translation>
    </message>
    <message>
        <source>Put saves back from a snapshot kept before a job
Restore From Snapshot</source>
        <translation>Spielstände aus einem vor einem Auftrag angelegten Schnappschuss zurückholen
Aus Schnappschuss wiederherstellen</translation>
    </message>
    <message>
        <source>Keep the whole save RAM as a snapshot before every job that can change it
Keep Save Snapshots</source>
        <translation>Den gesamten Speicher-RAM vor jedem Auftrag, der ihn ändern kann, als Schnappschuss sichern
Schnappschüsse der Spielstände</translation>
    </message>
    <message>
        <source>Write the selected game without the save file found beside it
Drop Save File</source>
        <translation>Das ausgewählte Spiel ohne die daneben gefundene Spielstand-Datei schreiben
Spielstand-Datei entfernen</translation>
    </message>
    <message>
        <source>%s + save</source>
        <translation>%s + Spielstand</translation>
    </message>
    <message>
        <source>Choose the folder to back every game&apos;s save up into</source>
        <translation>Wählen Sie den Ordner, in den der Spielstand jedes Spiels gesichert wird</translation>
    </message>
    <message>
        <source>Choose a folder Backup All Sram wrote</source>
        <translation>Wählen Sie einen Ordner, den „Gesamten SRAM sichern“ geschrieben hat</translation>
    </message>
    <message>
        <source>Choose the folder to read every game into</source>
        <translation>Wählen Sie den Ordner, in den jedes Spiel gelesen wird</translation>
    </message>
    <message>
        <source>The saves were written into %s:</source>
        <translation>Die Spielstände wurden in %s geschrieben:</translation>
    </message>
    <message>
        <source>The games were read into %s:</source>
        <translation>Die Spiele wurden in %s gelesen:</translation>
    </message>
    <message>
        <source>The saves of %s:</source>
        <translation>Die Spielstände aus %s:</translation>
    </message>
    <message>
        <source>The saves of snapshot %s:</source>
        <translation>Die Spielstände aus Schnappschuss %s:</translation>
    </message>
    <message>
        <source>The snapshots of the cartridge in the writer, newest first. Check the games whose saves go back, or a whole snapshot, and press Restore: each save goes onto its own game, wherever it is on the cartridge now.</source>
        <translation>Die Schnappschüsse der Karte im Writer, der neueste zuerst. Haken Sie die Spiele an, deren Spielstände zurückkommen sollen, oder einen ganzen Schnappschuss, und drücken Sie Wiederherstellen: Jeder Spielstand kommt auf sein eigenes Spiel, wo auch immer es jetzt auf der Karte liegt.</translation>
    </message>
    <message>
        <source>Kept</source>
        <translation>Angelegt</translation>
    </message>
    <message>
        <source>Before</source>
        <translation>Vor</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Spielstand</translation>
    </message>
    <message>
        <source>Snapshot</source>
        <translation>Schnappschuss</translation>
    </message>
    <message>
        <source>Slot %u: %s</source>
        <translation>Platz %u: %s</translation>
    </message>
    <message>
        <source>none</source>
        <translation>keiner</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Wiederherstellen</translation>
    </message>
    <message>
        <source>Save RAM pattern (qz)</source>
        <translation>Speicher-RAM-Muster (qz)</translation>
    </message>
    <message>
        <source>1 block was written again after a read-back that differed. The cartridge&apos;s flash may be wearing out: ROM Check tests it.</source>
        <translation>1 Block wurde erneut geschrieben, nachdem er abweichend zurückgelesen wurde. Der Flash-Speicher der Karte nutzt sich vielleicht ab: die ROM-Prüfung testet ihn.</translation>
    </message>
    <message>
        <source>%u blocks were written again after a read-back that differed. The cartridge&apos;s flash may be wearing out: ROM Check tests it.</source>
        <translation>%u Blöcke wurden erneut geschrieben, nachdem sie abweichend zurückgelesen wurden. Der Flash-Speicher der Karte nutzt sich vielleicht ab: die ROM-Prüfung testet ihn.</translation>
    </message>
    <message>
        <source>The cartridge holds no games to edit: write games onto it first.</source>
        <translation>Die Karte enthält keine Spiele zum Bearbeiten: zuerst Spiele auf sie schreiben.</translation>
    </message>
    <message>
        <source>The cartridge holds a game written without the boot loader: its games cannot be edited in place.</source>
        <translation>Die Karte enthält ein ohne Bootloader geschriebenes Spiel: ihre Spiele lassen sich nicht an Ort und Stelle bearbeiten.</translation>
    </message>
    <message>
        <source>Slot %u is not on the cartridge: it holds %u games.</source>
        <translation>Platz %u ist nicht auf der Karte: sie enthält %u Spiele.</translation>
    </message>
    <message>
        <source>Slot %u is named twice.</source>
        <translation>Platz %u ist doppelt genannt.</translation>
    </message>
    <message>
        <source>Place %u lies past the end of the menu: the last place is %u.</source>
        <translation>Stelle %u liegt hinter dem Ende des Menüs: die letzte Stelle ist %u.</translation>
    </message>
    <message>
        <source>No slot was named.</source>
        <translation>Es wurde kein Platz genannt.</translation>
    </message>
    <message>
        <source>%s does not fit: the games would end at 0x%06X, past the %u bytes of flash a write can use.</source>
        <translation>%s passt nicht: die Spiele würden bei 0x%06X enden, hinter den %u Bytes Flash, die ein Schreibvorgang nutzen kann.</translation>
    </message>
    <message>
        <source>%s does not fit: its save area would end past the save RAM&apos;s 16 units.</source>
        <translation>%s passt nicht: sein Speicherbereich würde hinter den 16 Einheiten des Speicher-RAMs enden.</translation>
    </message>
    <message>
        <source>%s does not fit: the menu lists at most 127 images behind the boot loader, with slots that rise.</source>
        <translation>%s passt nicht: das Menü zeigt hinter dem Bootloader höchstens 127 Abbilder, mit steigenden Plätzen.</translation>
    </message>
    <message>
        <source>The cartridge already holds these games in this order: nothing is written.</source>
        <translation>Die Karte enthält diese Spiele bereits in dieser Reihenfolge: es wird nichts geschrieben.</translation>
    </message>
    <message>
        <source>%s moves from 0x%06X to 0x%06X: every erase block between the two places is read back and written again (erase blocks: %u).</source>
        <translation>%s zieht von 0x%06X nach 0x%06X: jeder Löschblock zwischen den beiden Stellen wird zurückgelesen und neu geschrieben (Löschblöcke: %u).</translation>
    </message>
    <message>
        <source>%s is hidden in place: its %u KB stay on the cartridge as room that a later edit takes back.</source>
        <translation>%s wird an Ort und Stelle verborgen: seine %u KB bleiben als Platz auf der Karte, den eine spätere Bearbeitung zurückholt.</translation>
    </message>
    <message>
        <source>This edit takes %u%% of the time of writing every game again: it rewrites %u of the %u erase blocks the games take.</source>
        <translation>Diese Bearbeitung braucht %u%% der Zeit, alle Spiele neu zu schreiben: sie schreibt %u der %u Löschblöcke der Spiele neu.</translation>
    </message>
    <message>
        <source>The cartridge no longer holds the games the edit was planned on; nothing was written. Read the cartridge again and plan the edit anew.</source>
        <translation>Die Karte enthält nicht mehr die Spiele, für die die Bearbeitung geplant wurde; es wurde nichts geschrieben. Die Karte erneut lesen und die Bearbeitung neu planen.</translation>
    </message>
    <message>
        <source>%s takes %u bytes once prepared for writing, more than the %u bytes planned for it; nothing was written.</source>
        <translation>%s braucht zum Schreiben vorbereitet %u Bytes, mehr als die %u Bytes, die für es geplant sind; es wurde nichts geschrieben.</translation>
    </message>
    <message>
        <source>The edit journal %s could not be written (%s); nothing was written.</source>
        <translation>Das Bearbeitungsjournal %s konnte nicht geschrieben werden (%s); es wurde nichts geschrieben.</translation>
    </message>
    <message>
        <source>The journal of a cut edit is still there (%s); nothing was written.</source>
        <translation>Das Journal einer abgebrochenen Bearbeitung ist noch da (%s); es wurde nichts geschrieben.</translation>
    </message>
    <message>
        <source>An edit of this cartridge was cut off after its new games were whole; it was finished, and its journal %s removed.</source>
        <translation>Eine Bearbeitung dieser Karte wurde abgebrochen, nachdem ihre neuen Spiele vollständig waren; sie wurde abgeschlossen und ihr Journal %s entfernt.</translation>
    </message>
    <message>
        <source>An edit of this cartridge was cut off before it ended; the games and saves were put back as they were before it, from the journal %s.</source>
        <translation>Eine Bearbeitung dieser Karte wurde vor dem Ende abgebrochen; Spiele und Spielstände wurden aus dem Journal %s so zurückgelegt, wie sie davor waren.</translation>
    </message>
    <message>
        <source>The journal %s of a cut edit belongs to another cartridge; it was kept and nothing was written. Put that cartridge in the writer, or delete the file to give the edit up.</source>
        <translation>Das Journal %s einer abgebrochenen Bearbeitung gehört zu einer anderen Karte; es wurde behalten und nichts geschrieben. Diese Karte in den Writer stecken oder die Datei löschen, um die Bearbeitung aufzugeben.</translation>
    </message>
    <message>
        <source>The journal %s of a cut edit cannot be used: %s. It was kept and nothing was written; delete it to give the edit up.</source>
        <translation>Das Journal %s einer abgebrochenen Bearbeitung ist nicht verwendbar: %s. Es wurde behalten und nichts geschrieben; es löschen, um die Bearbeitung aufzugeben.</translation>
    </message>
    <message>
        <source>An edit of this cartridge was cut off, and putting its games back did not read back as it should; the journal %s was kept. Try again with the cartridge seated well, or delete the file to give the edit up.</source>
        <translation>Eine Bearbeitung dieser Karte wurde abgebrochen, und das Zurücklegen ihrer Spiele las sich nicht wie erwartet zurück; das Journal %s wurde behalten. Mit gut sitzender Karte erneut versuchen oder die Datei löschen, um die Bearbeitung aufzugeben.</translation>
    </message>
    <message>
        <source>The journal %s of a cut edit was written for a cartridge like this one, but nothing left on this one shows whether it is the same. Put the games of the journal back onto this cartridge?</source>
        <translation>Das Journal %s einer abgebrochenen Bearbeitung wurde für eine Karte wie diese geschrieben, aber nichts auf dieser zeigt, ob es dieselbe ist. Die Spiele des Journals auf diese Karte zurücklegen?</translation>
    </message>
    <message>
        <source>The writer was lost while a cut edit was dealt with; the journal %s stays and is used at the next connection.</source>
        <translation>Der Writer ging verloren, während eine abgebrochene Bearbeitung behandelt wurde; das Journal %s bleibt und wird bei der nächsten Verbindung verwendet.</translation>
    </message>
    <message>
        <source>The edit is done, but its journal could not be removed: %s. Delete it, or it undoes the edit at the next connection.</source>
        <translation>Die Bearbeitung ist fertig, aber ihr Journal konnte nicht entfernt werden: %s. Es löschen, sonst macht es die Bearbeitung bei der nächsten Verbindung rückgängig.</translation>
    </message>
    <message>
        <source>its checksum does not match: it is damaged</source>
        <translation>seine Prüfsumme stimmt nicht: es ist beschädigt</translation>
    </message>
    <message>
        <source>it is no edit journal this program wrote</source>
        <translation>es ist kein Bearbeitungsjournal dieses Programms</translation>
    </message>
    <message>
        <source>it was written for the writer %s</source>
        <translation>es wurde für den Writer %s geschrieben</translation>
    </message>
    <message>
        <source>%s still read back different from what was written at 0x%06X after three tries; the edit stopped there.</source>
        <translation>%s las sich nach drei Versuchen bei 0x%06X immer noch anders zurück als geschrieben; die Bearbeitung hielt dort an.</translation>
    </message>
    <message>
        <source>The flash still read back different from what was written at 0x%06X after three tries; the edit stopped there.</source>
        <translation>Der Flash las sich nach drei Versuchen bei 0x%06X immer noch anders zurück als geschrieben; die Bearbeitung hielt dort an.</translation>
    </message>
    <message>
        <source>%s has no GBA header, so the menu could not find it; nothing was written.</source>
        <translation>%s hat keinen GBA-Header, das Menü könnte es nicht finden; es wurde nichts geschrieben.</translation>
    </message>
    <message>
        <source>Change the cartridge as planned above?</source>
        <translation>Die Karte wie oben geplant ändern?</translation>
    </message>
    <message>
        <source>%s move to new places: every erase block from 0x%06X to 0x%06X is read back and written again (erase blocks: %u).</source>
        <translation>%s ziehen an neue Stellen: jeder Löschblock von 0x%06X bis 0x%06X wird zurückgelesen und neu geschrieben (Löschblöcke: %u).</translation>
    </message>
    <message>
        <source>Verified</source>
        <translation>Geprüft</translation>
    </message>
    <message>
        <source>Bad dump</source>
        <translation>Fehlerhafter Dump</translation>
    </message>
    <message>
        <source>Differs</source>
        <translation>Abweichend</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Unbekannt</translation>
    </message>
    <message>
        <source>Database</source>
        <translation>Datenbank</translation>
    </message>
    <message>
        <source>Known dump: %s</source>
        <translation>Bekannter Dump: %s</translation>
    </message>
    <message>
        <source>Known bad dump: %s</source>
        <translation>Bekannter fehlerhafter Dump: %s</translation>
    </message>
    <message>
        <source>Matches no entry; the nearest is %s of %llu bytes (this dump has %llu)</source>
        <translation>Passt zu keinem Eintrag; am nächsten ist %s mit %llu Bytes (dieser Dump hat %llu)</translation>
    </message>
    <message>
        <source>Matches no entry; the nearest is %s of %llu bytes, whose checksums differ</source>
        <translation>Passt zu keinem Eintrag; am nächsten ist %s mit %llu Bytes, dessen Prüfsummen abweichen</translation>
    </message>
    <message>
        <source>Matches no entry of the database</source>
        <translation>Passt zu keinem Eintrag der Datenbank</translation>
    </message>
    <message>
        <source>The ROM database %s cannot be used: %s.</source>
        <translation>Die ROM-Datenbank %s kann nicht verwendet werden: %s.</translation>
    </message>
    <message>
        <source>it is not well-formed XML (%s, at byte %llu)</source>
        <translation>sie ist kein wohlgeformtes XML (%s, bei Byte %llu)</translation>
    </message>
    <message>
        <source>it is no ROM database: its root element is &lt;%s&gt;, not &lt;datafile&gt;</source>
        <translation>sie ist keine ROM-Datenbank: ihr Wurzelelement ist &lt;%s&gt;, nicht &lt;datafile&gt;</translation>
    </message>
    <message>
        <source>it declares a document type of its own (a DOCTYPE with an internal subset, where entities are defined), which a ROM database never needs</source>
        <translation>sie deklariert einen eigenen Dokumenttyp (ein DOCTYPE mit interner Teilmenge, in der Entitäten definiert werden), den eine ROM-Datenbank nie braucht</translation>
    </message>
    <message>
        <source>it refers to the entity &amp;%s;, which a ROM database never needs</source>
        <translation>sie verweist auf die Entität &amp;%s;, die eine ROM-Datenbank nie braucht</translation>
    </message>
    <message>
        <source>the ROM %s has a size that is not a number of bytes (%s)</source>
        <translation>das ROM %s hat eine Größe, die keine Anzahl Bytes ist (%s)</translation>
    </message>
    <message>
        <source>the ROM %s has a crc that is not 8 hex digits (%s)</source>
        <translation>das ROM %s hat eine CRC, die nicht aus 8 Hexziffern besteht (%s)</translation>
    </message>
    <message>
        <source>the ROM %s has a sha1 that is not 40 hex digits (%s)</source>
        <translation>das ROM %s hat eine SHA-1, die nicht aus 40 Hexziffern besteht (%s)</translation>
    </message>
    <message>
        <source>it lists no ROM with a checksum</source>
        <translation>sie führt kein ROM mit Prüfsumme auf</translation>
    </message>
    <message>
        <source>ROM Databases (*.dat,*.xml)|*.dat;*.xml|All Files (*.*)|*.*||</source>
        <translation>ROM-Datenbanken (*.dat,*.xml)|*.dat;*.xml|Alle Dateien (*.*)|*.*||</translation>
    </message>
    <message>
        <source>Job Log</source>
        <translation>Auftragsprotokoll</translation>
    </message>
    <message>
        <source>Time (UTC)</source>
        <translation>Zeit (UTC)</translation>
    </message>
    <message>
        <source>Writer</source>
        <translation>Writer</translation>
    </message>
    <message>
        <source>Command</source>
        <translation>Befehl</translation>
    </message>
    <message>
        <source>Games</source>
        <translation>Spiele</translation>
    </message>
    <message>
        <source>Outcome</source>
        <translation>Ergebnis</translation>
    </message>
    <message>
        <source>Seconds</source>
        <translation>Sekunden</translation>
    </message>
    <message>
        <source>On a real writer (s, modelled)</source>
        <translation>Auf einem echten Writer (s, modelliert)</translation>
    </message>
    <message>
        <source>Show the jobs run on the writers, the last one at the bottom
Job Log</source>
        <translation>Die auf den Writern ausgeführten Aufträge zeigen, den letzten unten
Auftragsprotokoll</translation>
    </message>
    <message>
        <source>The cartridge has not been read yet: put it into the writer first.</source>
        <translation>Die Karte wurde noch nicht gelesen: Stecken Sie sie zuerst in den Writer.</translation>
    </message>
    <message>
        <source>The list no longer shows the cartridge as it is (%s is not where the list has it). Take the cartridge out and put it back to read it again.</source>
        <translation>Die Liste zeigt die Karte nicht mehr so, wie sie ist (%s liegt nicht dort, wo die Liste es angibt). Nehmen Sie die Karte heraus und stecken Sie sie wieder ein, um sie neu zu lesen.</translation>
    </message>
    <message>
        <source>Only a game that is not yet on the cartridge can be written alone.</source>
        <translation>Nur ein Spiel, das noch nicht auf der Karte ist, kann einzeln geschrieben werden.</translation>
    </message>
    <message>
        <source>Write the list&apos;s changes to the cartridge in place: games removed, moved and added between others
Apply Changes
Apply</source>
        <translation>Die Änderungen der Liste direkt auf die Karte schreiben: entfernte, verschobene und zwischen andere eingefügte Spiele
Änderungen anwenden
Anwenden</translation>
    </message>
    <message>
        <source>&amp;Apply Changes...</source>
        <translation>Änderungen &amp;anwenden...</translation>
    </message>
    <message>
        <source>What happens on the cartridge. Every other game keeps its image and its save, byte for byte; a save moves with its game.</source>
        <translation>Was auf der Karte geschieht. Jedes andere Spiel behält sein Abbild und seinen Spielstand Byte für Byte; ein Spielstand zieht mit seinem Spiel um.</translation>
    </message>
    <message>
        <source>Slot</source>
        <translation>Platz</translation>
    </message>
    <message>
        <source>Game</source>
        <translation>Spiel</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Änderung</translation>
    </message>
    <message>
        <source>Stays</source>
        <translation>Bleibt</translation>
    </message>
    <message>
        <source>Moves (was slot %u)</source>
        <translation>Wird verschoben (war Platz %u)</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Neu</translation>
    </message>
    <message>
        <source>Taken off</source>
        <translation>Entfernt</translation>
    </message>
    <message>
        <source>Erase blocks of 256 KB: %u erased and programmed, %u programmed only, %u untouched.</source>
        <translation>Löschblöcke zu 256 KB: %u gelöscht und programmiert, %u nur programmiert, %u unberührt.</translation>
    </message>
    <message>
        <source>Time on a writer: %s (writing every game again: %s).</source>
        <translation>Dauer auf einem Writer: %s (alle Spiele neu schreiben: %s).</translation>
    </message>
    <message>
        <source>Save units of 16 KB moved with their games: %u.</source>
        <translation>Mit ihren Spielen verschobene Spielstand-Einheiten zu 16 KB: %u.</translation>
    </message>
    <message>
        <source>Notes:</source>
        <translation>Hinweise:</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Anwenden</translation>
    </message>
    <message>
        <source>The changes are on the cartridge. Erase blocks erased and programmed: %u; programmed only: %u.</source>
        <translation>Die Änderungen sind auf der Karte. Gelöschte und programmierte Löschblöcke: %u; nur programmiert: %u.</translation>
    </message>
    <message>
        <source>%u blocks read back different and were erased and programmed again.</source>
        <translation>%u Blöcke lasen sich anders zurück und wurden erneut gelöscht und programmiert.</translation>
    </message>
    <message>
        <source>The writer was lost during the changes: they are finished or undone when it is found again with this cartridge.</source>
        <translation>Der Writer ging während der Änderungen verloren: Sie werden abgeschlossen oder rückgängig gemacht, sobald er mit dieser Karte wieder gefunden wird.</translation>
    </message>
    <message>
        <source>The changes cannot be made: %s</source>
        <translation>Die Änderungen können nicht vorgenommen werden: %s</translation>
    </message>
    <message>
        <source>0x%07X -&gt; 0x%07X</source>
        <translation>0x%07X -&gt; 0x%07X</translation>
    </message>
    <message>
        <source>0x%07X</source>
        <translation>0x%07X</translation>
    </message>
    <message>
        <source>No writer at %s. Writers attached: %s.</source>
        <translation>Kein Writer an %s. Angeschlossene Writer: %s.</translation>
    </message>
    <message>
        <source>No writer at %s, and no other writer is attached.</source>
        <translation>Kein Writer an %s, und kein anderer Writer ist angeschlossen.</translation>
    </message>
    <message>
        <source>Running the writer firmware.</source>
        <translation>Führt die Writer-Firmware aus.</translation>
    </message>
    <message>
        <source>A bare controller waiting for the loader to send the writer firmware (qz driver status).</source>
        <translation>Ein leerer Controller, der darauf wartet, dass der Lader die Writer-Firmware sendet (qz driver status).</translation>
    </message>
    <message>
        <source>Folder %s.</source>
        <translation>Ordner %s.</translation>
    </message>
    <message>
        <source>Folder %s; the default device, as no real writer is attached.</source>
        <translation>Ordner %s; das Standardgerät, da kein echter Writer angeschlossen ist.</translation>
    </message>
    <message>
        <source>No folder yet at %s (qz virtual create makes it).</source>
        <translation>Noch kein Ordner %s (qz virtual create legt ihn an).</translation>
    </message>
    <message>
        <source>Folder %s, served by the writer firmware in the emulated controller.</source>
        <translation>Ordner %s, bedient von der Writer-Firmware im emulierten Controller.</translation>
    </message>
    <message>
        <source>Writer: %s</source>
        <translation>Writer: %s</translation>
    </message>
    <message>
        <source>The writer to work on</source>
        <translation>Der Writer, mit dem gearbeitet wird</translation>
    </message>
    <message>
        <source>The list holds games or changes not yet written to this cartridge. Choosing another writer drops them from the list. Choose %s?</source>
        <translation>Die Liste enthält Spiele oder Änderungen, die noch nicht auf diese Karte geschrieben sind. Wird ein anderer Writer gewählt, verschwinden sie aus der Liste. %s wählen?</translation>
    </message>
</context>
</TS>
