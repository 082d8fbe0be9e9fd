<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>AboutDialog</name>
    <message>
        <source>About QZClient</source>
        <translation>À propos de QZClient</translation>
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
        <translation>Définir un code de triche</translation>
    </message>
    <message>
        <source>Description:</source>
        <translation>Description :</translation>
    </message>
    <message>
        <source>Option:</source>
        <translation>Option :</translation>
    </message>
    <message>
        <source>Address:</source>
        <translation>Adresse :</translation>
    </message>
    <message>
        <source>Data:</source>
        <translation>Données :</translation>
    </message>
    <message>
        <source>Enable This Gold Finger</source>
        <translation>Activer ce code de triche</translation>
    </message>
    <message>
        <source>Example:</source>
        <translation>Exemple :</translation>
    </message>
    <message>
        <source>Description:  Speed</source>
        <translation>Description :  Vitesse</translation>
    </message>
    <message>
        <source>Option:       Fire Ball</source>
        <translation>Option :       Boule de feu</translation>
    </message>
    <message>
        <source>Address:      12EA0</source>
        <translation>Adresse :      12EA0</translation>
    </message>
    <message>
        <source>Data:         FF,14</source>
        <translation>Données :      FF,14</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>GoldFingerListDialog</name>
    <message>
        <source>Set Gold Finger</source>
        <translation>Codes de triche</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Ajouter</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Modifier</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Enable All</source>
        <translation>Tout activer</translation>
    </message>
    <message>
        <source>Disable All</source>
        <translation>Tout désactiver</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importer</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exporter</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Author :</source>
        <translation>Auteur :</translation>
    </message>
</context>
<context>
    <name>MainFrame</name>
    <message>
        <source>%1:%2 left</source>
        <translation>%1:%2 restantes</translation>
    </message>
    <message>
        <source>On a writer: %1:%2</source>
        <translation>Sur un graveur : %1:%2</translation>
    </message>
</context>
<context>
    <name>Menu</name>
    <message>
        <source>&amp;Rom Operation</source>
        <translation>Opérations &amp;ROM</translation>
    </message>
    <message>
        <source>&amp;Add Game</source>
        <translation>&amp;Ajouter un jeu</translation>
    </message>
    <message>
        <source>&amp;Remove Game</source>
        <translation>&amp;Retirer le jeu</translation>
    </message>
    <message>
        <source>&amp;Write All Games</source>
        <translation>&amp;Écrire tous les jeux</translation>
    </message>
    <message>
        <source>Write &amp;Current Game</source>
        <translation>Écrire le jeu &amp;sélectionné</translation>
    </message>
    <message>
        <source>&amp;Save All Games</source>
        <translation>&amp;Sauvegarder tous les jeux</translation>
    </message>
    <message>
        <source>Save C&amp;urrent Game</source>
        <translation>Sauvegarder le jeu séle&amp;ctionné</translation>
    </message>
    <message>
        <source>ROM Check</source>
        <translation>Vérification de la ROM</translation>
    </message>
    <message>
        <source>&amp;Format</source>
        <translation>&amp;Formater</translation>
    </message>
    <message>
        <source>&amp;SRam Operation</source>
        <translation>Opérations &amp;SRAM</translation>
    </message>
    <message>
        <source>&amp;Backup All Sram</source>
        <translation>Sauvegarder &amp;toute la SRAM</translation>
    </message>
    <message>
        <source>Backup &amp;Current Sram</source>
        <translation>Sauvegarder la SRAM du jeu &amp;sélectionné</translation>
    </message>
    <message>
        <source>&amp;Restore Sram for Current</source>
        <translation>&amp;Restaurer la SRAM du jeu sélectionné</translation>
    </message>
    <message>
        <source>Battery &amp;Check</source>
        <translation>Vérification de la &amp;pile</translation>
    </message>
    <message>
        <source>Sram Check</source>
        <translation>Vérification de la SRAM</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Options</translation>
    </message>
    <message>
        <source>&amp;Basic Options</source>
        <translation>Options de &amp;base</translation>
    </message>
    <message>
        <source>&amp;Language</source>
        <translation>&amp;Langue</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Par défaut</translation>
    </message>
    <message>
        <source>English</source>
        <translation>Anglais</translation>
    </message>
    <message>
        <source>French</source>
        <translation>Français</translation>
    </message>
    <message>
        <source>German</source>
        <translation>Allemand</translation>
    </message>
    <message>
        <source>Chinese Simple</source>
        <translation>Chinois simplifié</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Aide</translation>
    </message>
    <message>
        <source>&amp;Driver Install</source>
        <translation>Installation du &amp;pilote</translation>
    </message>
    <message>
        <source>&amp;Upgrade</source>
        <translation>&amp;Mise à jour</translation>
    </message>
    <message>
        <source>&amp;About QZClient...</source>
        <translation>À &amp;propos de QZClient...</translation>
    </message>
    <message>
        <source>&amp;Verify After Write</source>
        <translation>&amp;Vérifier après l&apos;écriture</translation>
    </message>
    <message>
        <source>&amp;Drop Save File</source>
        <translation>Retirer le fichier de sauve&amp;garde</translation>
    </message>
    <message>
        <source>Restore &amp;All Sram...</source>
        <translation>Restaurer t&amp;oute la SRAM...</translation>
    </message>
    <message>
        <source>Restore From &amp;Snapshot...</source>
        <translation>Restaurer depuis un &amp;instantané...</translation>
    </message>
    <message>
        <source>&amp;Keep Save Snapshots</source>
        <translation>&amp;Conserver des instantanés des sauvegardes</translation>
    </message>
    <message>
        <source>&amp;Job Log...</source>
        <translation>&amp;Journal des tâches...</translation>
    </message>
</context>
<context>
    <name>OptionsDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>Boot Loader</source>
        <translation>Menu de démarrage</translation>
    </message>
    <message>
        <source>Use Boot Loader</source>
        <translation>Utiliser le menu de démarrage</translation>
    </message>
    <message>
        <source>Notice：You can only write one game to the card when you not use boot loader.</source>
        <translation>Remarque : sans menu de démarrage, un seul jeu peut être écrit sur la cartouche.</translation>
    </message>
    <message>
        <source>Saver Option</source>
        <translation>Options de sauvegarde</translation>
    </message>
    <message>
        <source>Force Save Size</source>
        <translation>Imposer la taille de sauvegarde</translation>
    </message>
    <message>
        <source>Force Size</source>
        <translation>Taille imposée</translation>
    </message>
    <message>
        <source>KB</source>
        <translation>Ko</translation>
    </message>
    <message>
        <source>Check Option</source>
        <translation>Options de vérification</translation>
    </message>
    <message>
        <source>ROM</source>
        <translation>ROM</translation>
    </message>
    <message>
        <source>Part Check (Faster)</source>
        <translation>Vérification partielle (plus rapide)</translation>
    </message>
    <message>
        <source>Complete Check (Slower)</source>
        <translation>Vérification complète (plus lente)</translation>
    </message>
    <message>
        <source>File:</source>
        <translation>Fichier :</translation>
    </message>
    <message>
        <source>Save ROM Check File</source>
        <translation>Enregistrer le fichier de vérification ROM</translation>
    </message>
    <message>
        <source>Save Sram Check File</source>
        <translation>Enregistrer le fichier de vérification SRAM</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>ROM Database</source>
        <translation>Base de données de ROM</translation>
    </message>
    <message>
        <source>None: the files are not checked</source>
        <translation>Aucune : les fichiers ne sont pas vérifiés</translation>
    </message>
    <message>
        <source>A ROM database in the Logiqx XML format (.dat): each file of the list is checked against it</source>
        <translation>Une base de données de ROM au format XML Logiqx (.dat) : chaque fichier de la liste y est comparé</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Parcourir...</translation>
    </message>
</context>
<context>
    <name>TypedWordRing</name>
    <message>
        <source>QZClient was written by the QZ writer team.</source>
        <translation>QZClient a été écrit par l&apos;équipe du graveur QZ.</translation>
    </message>
    <message>
        <source>Author</source>
        <translation>Auteur</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>Copyright (C) Nivrel Cartridge Works. All rights reserved.</source>
        <translation>Copyright (C) Nivrel Cartridge Works. Tous droits réservés.</translation>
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
        <translation>Les codes de triche n&apos;ont pas pu être exportés.</translation>
    </message>
</context>
<context>
    <name>qz::app::MainFrame</name>
    <message>
        <source>Toolbar</source>
        <translation>Barre d&apos;outils</translation>
    </message>
    <message>
        <source>The time this job takes on a real writer, as the simulated writer models it</source>
        <translation>La durée de cette tâche sur un vrai graveur, telle que le graveur simulé la modélise</translation>
    </message>
</context>
<context>
    <name>qz::app::QtHost</name>
    <message>
        <source>(virtual writer: the cartridge was taken out and put back)</source>
        <translation>(graveur virtuel : la cartouche a été retirée puis remise)</translation>
    </message>
</context>
<context>
    <name>qz::app::VirtualWriterMenu</name>
    <message>
        <source>&amp;Virtual Writer</source>
        <translation>Graveur &amp;virtuel</translation>
    </message>
    <message>
        <source>&amp;Insert Cartridge</source>
        <translation>&amp;Insérer la cartouche</translation>
    </message>
    <message>
        <source>&amp;Remove Cartridge</source>
        <translation>&amp;Retirer la cartouche</translation>
    </message>
    <message>
        <source>&amp;Dead Battery</source>
        <translation>&amp;Pile morte</translation>
    </message>
    <message>
        <source>&amp;Unplug Writer</source>
        <translation>&amp;Débrancher le graveur</translation>
    </message>
    <message>
        <source>&amp;Export Image...</source>
        <translation>E&amp;xporter l&apos;image...</translation>
    </message>
    <message>
        <source>The cartridge was saved to %1: a GBA emulator runs it.</source>
        <translation>La cartouche a été enregistrée dans %1 : un émulateur GBA peut la lancer.</translation>
    </message>
    <message>
        <source>Success</source>
        <translation>Succès</translation>
    </message>
</context>
<context>
    <name>qz::resources</name>
    <message>
        <source>Add game files to the list
Add Game
Add</source>
        <translation>Ajouter des fichiers de jeu à la liste
Ajouter un jeu
Ajouter</translation>
    </message>
    <message>
        <source>Write the new games of the list to the cartridge
Write All Games
Write All</source>
        <translation>Écrire les nouveaux jeux de la liste sur la cartouche
Écrire tous les jeux
Tout écrire</translation>
    </message>
    <message>
        <source>Remove the selected games from the list
Remove Game
Remove</source>
        <translation>Retirer les jeux sélectionnés de la liste
Retirer le jeu
Retirer</translation>
    </message>
    <message>
        <source>Write the selected game to the cartridge
Write Current Game</source>
        <translation>Écrire le jeu sélectionné sur la cartouche
Écrire le jeu sélectionné</translation>
    </message>
    <message>
        <source>Read the selected game back from the cartridge into a file
Save Current Game</source>
        <translation>Relire le jeu sélectionné depuis la cartouche dans un fichier
Sauvegarder le jeu sélectionné</translation>
    </message>
    <message>
        <source>Back up the selected game&apos;s save into a file
Backup Current Sram</source>
        <translation>Sauvegarder la partie du jeu sélectionné dans un fichier
Sauvegarder la SRAM du jeu</translation>
    </message>
    <message>
        <source>Check that the save RAM keeps its content while the cartridge is out
Battery Check</source>
        <translation>Vérifier que la SRAM garde son contenu quand la cartouche est retirée
Vérification de la pile</translation>
    </message>
    <message>
        <source>Let this computer&apos;s users use the writer
Driver Install</source>
        <translation>Permettre aux utilisateurs de cet ordinateur d&apos;utiliser le graveur
Installation du pilote</translation>
    </message>
    <message>
        <source>Open the home page to look for a newer version
Upgrade</source>
        <translation>Ouvrir le site web pour chercher une version plus récente
Mise à jour</translation>
    </message>
    <message>
        <source>Restore the selected game&apos;s save from a file
Restore Sram for Current</source>
        <translation>Restaurer la partie du jeu sélectionné depuis un fichier
Restaurer la SRAM du jeu</translation>
    </message>
    <message>
        <source>Change the boot loader and save options
Basic Options</source>
        <translation>Modifier les options du menu de démarrage et de sauvegarde
Options de base</translation>
    </message>
    <message>
        <source>Set language to default.
Default</source>
        <translation>Choisir la langue par défaut.
Par défaut</translation>
    </message>
    <message>
        <source>Set language to English
English</source>
        <translation>Passer en anglais
Anglais</translation>
    </message>
    <message>
        <source>Set language to French
French</source>
        <translation>Passer en français
Français</translation>
    </message>
    <message>
        <source>Set language to German.
German</source>
        <translation>Passer en allemand.
Allemand</translation>
    </message>
    <message>
        <source>Set language to Chinese simple.
Chinese Simple</source>
        <translation>Passer en chinois simplifié.
Chinois simplifié</translation>
    </message>
    <message>
        <source>Write a pattern into the save RAM and read it back
Sram Check</source>
        <translation>Écrire un motif dans la SRAM et le relire
Vérification de la SRAM</translation>
    </message>
    <message>
        <source>Fill the flash with a pattern and read it back (destroys the games)
ROM Check</source>
        <translation>Remplir la mémoire flash avec un motif et le relire (efface les jeux)
Vérification de la ROM</translation>
    </message>
    <message>
        <source>Erase the cartridge&apos;s directory (destroys the games)
Format</source>
        <translation>Effacer le répertoire de la cartouche (efface les jeux)
Formater</translation>
    </message>
    <message>
        <source>Check current card status
Status
Status</source>
        <translation>Vérifier l&apos;état de la cartouche
État
État</translation>
    </message>
    <message>
        <source>Put the virtual writer&apos;s cartridge in
Insert Cartridge</source>
        <translation>Insérer la cartouche du graveur virtuel
Insérer la cartouche</translation>
    </message>
    <message>
        <source>Take the virtual writer&apos;s cartridge out
Remove Cartridge</source>
        <translation>Retirer la cartouche du graveur virtuel
Retirer la cartouche</translation>
    </message>
    <message>
        <source>The save RAM is lost when the cartridge is taken out
Dead Battery</source>
        <translation>La SRAM est perdue quand la cartouche est retirée
Pile morte</translation>
    </message>
    <message>
        <source>Save the cartridge&apos;s flash as one image an emulator can run
Export Image</source>
        <translation>Enregistrer la mémoire flash de la cartouche en une image qu&apos;un émulateur peut lancer
Exporter l&apos;image</translation>
    </message>
    <message>
        <source>Take the writer away, as if its cable were pulled
Unplug Writer</source>
        <translation>Retirer le graveur, comme si son câble était débranché
Débrancher le graveur</translation>
    </message>
    <message>
        <source>Idle</source>
        <translation>Prêt</translation>
    </message>
    <message>
        <source>Display program information, version number and copyright
About</source>
        <translation>Afficher les informations, le numéro de version et le copyright du programme
À propos</translation>
    </message>
    <message>
        <source>Driver install successful.</source>
        <translation>Le pilote a été installé.</translation>
    </message>
    <message>
        <source>Success</source>
        <translation>Succès</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Avertissement</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>No QZWriter found, please confirm you have pluged it in.</source>
        <translation>Aucun QZWriter trouvé ; vérifiez qu&apos;il est bien branché.</translation>
    </message>
    <message>
        <source>File %s not found.</source>
        <translation>Fichier %s introuvable.</translation>
    </message>
    <message>
        <source>Unknown error, return code is  %.8x.</source>
        <translation>Erreur inconnue, code de retour %.8x.</translation>
    </message>
    <message>
        <source>Program can&apos;t support current OS</source>
        <translation>Le programme ne prend pas en charge ce système d&apos;exploitation</translation>
    </message>
    <message>
        <source>This operation will delete all driver for QZCard, do you wan&apos;t to continue?</source>
        <translation>Cette opération supprime tous les pilotes de la QZCard. Voulez-vous continuer ?</translation>
    </message>
    <message>
        <source>File Name</source>
        <translation>Nom de fichier</translation>
    </message>
    <message>
        <source>ROM Name</source>
        <translation>Nom de la ROM</translation>
    </message>
    <message>
        <source>ROM Size</source>
        <translation>Taille ROM</translation>
    </message>
    <message>
        <source>Saver Size</source>
        <translation>Taille sauv.</translation>
    </message>
    <message>
        <source>Golden Finger</source>
        <translation>Codes de triche</translation>
    </message>
    <message>
        <source>GBA ROM (*.gba)|*.gba|GBA BIN (*.bin)|*.bin|Zip Files (*.zip)|*.zip|All Supported  Files (*.gba, *.bin,*.zip)|*.gba;*.bin;*.zip|All Files (*.*)|*.*||</source>
        <translation>ROM GBA (*.gba)|*.gba|BIN GBA (*.bin)|*.bin|Fichiers Zip (*.zip)|*.zip|Tous les fichiers pris en charge (*.gba, *.bin,*.zip)|*.gba;*.bin;*.zip|Tous les fichiers (*.*)|*.*||</translation>
    </message>
    <message>
        <source>QZ Save File(*.qzf)|*.qzf|MV Save File(*.mvf)|*.mvf|Emulator Save File(*.sav)|*.sav|All Supported  Files (*.qzf, *.mvf,*.sav)|*.qzf;*.mvf;*.sav|All Files (*.*)|*.*||</source>
        <translation>Sauvegarde QZ (*.qzf)|*.qzf|Sauvegarde MV (*.mvf)|*.mvf|Sauvegarde d&apos;émulateur (*.sav)|*.sav|Tous les fichiers pris en charge (*.qzf, *.mvf,*.sav)|*.qzf;*.mvf;*.sav|Tous les fichiers (*.*)|*.*||</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Confirmation</translation>
    </message>
    <message>
        <source>This card has no room to write the following file:
</source>
        <translation>La cartouche n&apos;a plus de place pour écrire le fichier suivant :
</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Désactivés</translation>
    </message>
    <message>
        <source>Part Enabled</source>
        <translation>Activés en partie</translation>
    </message>
    <message>
        <source>All Enabled</source>
        <translation>Tous activés</translation>
    </message>
    <message>
        <source>No Golden Finger</source>
        <translation>Aucun code</translation>
    </message>
    <message>
        <source>Can&apos;t Support</source>
        <translation>Incompatible</translation>
    </message>
    <message>
        <source>No QZWriter found</source>
        <translation>Aucun QZWriter trouvé</translation>
    </message>
    <message>
        <source>No QZ cart found</source>
        <translation>Aucune cartouche QZ trouvée</translation>
    </message>
    <message>
        <source>Found QZ cart (Size : %.2fMB), RomSize remain: %.2fMB, SaverSize remain: %.0fKB</source>
        <translation>Cartouche QZ trouvée (taille : %.2f Mb), ROM libre : %.2f Mb, sauvegarde libre : %.0f Kb</translation>
    </message>
    <message>
        <source>Current read progress : %.2f%% [%.2fM / %.2fM]</source>
        <translation>Lecture en cours : %.2f%% [%.2fM / %.2fM]</translation>
    </message>
    <message>
        <source>Current erase progress : %.2f%% [%.2fM / %.2fM]</source>
        <translation>Effacement en cours : %.2f%% [%.2fM / %.2fM]</translation>
    </message>
    <message>
        <source>Current write progress : %.2f%% [%.2fM / %.2fM]</source>
        <translation>Écriture en cours : %.2f%% [%.2fM / %.2fM]</translation>
    </message>
    <message>
        <source>SRAM backup : %.2f%% [%.2fM / %.2fM]</source>
        <translation>Sauvegarde SRAM : %.2f%% [%.2fM / %.2fM]</translation>
    </message>
    <message>
        <source>SRAM restore progress : %.2f%% [%.2fM / %.2fM]</source>
        <translation>Restauration SRAM : %.2f%% [%.2fM / %.2fM]</translation>
    </message>
    <message>
        <source>SRAM verify progress : %.2f%%</source>
        <translation>Vérification SRAM : %.2f%%</translation>
    </message>
    <message>
        <source>Battery check progress : %.2f%% [%.2fM / %.2fM]</source>
        <translation>Vérification de la pile : %.2f%% [%.2fM / %.2fM]</translation>
    </message>
    <message>
        <source>     File : </source>
        <translation>     Fichier : </translation>
    </message>
    <message>
        <source>     Game : </source>
        <translation>     Jeu : </translation>
    </message>
    <message>
        <source>        File :</source>
        <translation>        Fichier :</translation>
    </message>
    <message>
        <source>%lu sec</source>
        <translation>%lu s</translation>
    </message>
    <message>
        <source>Please remove cartridge, and insert after a while.</source>
        <translation>Retirez la cartouche, puis remettez-la après un moment.</translation>
    </message>
    <message>
        <source>Battery Check</source>
        <translation>Vérification de la pile</translation>
    </message>
    <message>
        <source>QZ Rom Checker</source>
        <translation>Vérificateur de ROM QZ</translation>
    </message>
    <message>
        <source>QZ Boot Loader</source>
        <translation>Menu de démarrage QZ</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Échec</translation>
    </message>
    <message>
        <source>This operation will destroy all roms, do you want to continue?</source>
        <translation>Cette opération efface toutes les ROM. Voulez-vous continuer ?</translation>
    </message>
    <message>
        <source>This operation will destroy all saver, do you want to continue?</source>
        <translation>Cette opération efface toutes les sauvegardes. Voulez-vous continuer ?</translation>
    </message>
    <message>
        <source>ROM verify successfully.</source>
        <translation>La ROM a été vérifiée avec succès.</translation>
    </message>
    <message>
        <source>ROM verify failed. Failed block is %d.</source>
        <translation>La vérification de la ROM a échoué. Bloc défaillant : %d.</translation>
    </message>
    <message>
        <source>Sram verify successfully.</source>
        <translation>La SRAM a été vérifiée avec succès.</translation>
    </message>
    <message>
        <source>Sram verify failed. Failed block is %d.</source>
        <translation>La vérification de la SRAM a échoué. Bloc défaillant : %d.</translation>
    </message>
    <message>
        <source>Battery checked successful.</source>
        <translation>La pile a été vérifiée avec succès.</translation>
    </message>
    <message>
        <source>Check battery failed, failed at block %d.</source>
        <translation>La vérification de la pile a échoué au bloc %d.</translation>
    </message>
    <message>
        <source>No rom was selected.</source>
        <translation>Aucune ROM n&apos;est sélectionnée.</translation>
    </message>
    <message>
        <source>File %s can&apos;t open。</source>
        <translation>Impossible d&apos;ouvrir le fichier %s.</translation>
    </message>
    <message>
        <source>Total game size is larger than card size.
Program may write corrupted games.
Still continue?</source>
        <translation>La taille totale des jeux dépasse celle de la cartouche.
Le programme risque d&apos;écrire des jeux corrompus.
Continuer quand même ?</translation>
    </message>
    <message>
        <source>Can&apos;t open file %s, GetLastError() return %.8x.</source>
        <translation>Impossible d&apos;ouvrir le fichier %s, GetLastError() renvoie %.8x.</translation>
    </message>
    <message>
        <source>Cannot write %s: the folder %s does not exist or cannot be written.</source>
        <translation>Impossible d&apos;écrire %s : le dossier %s n&apos;existe pas ou n&apos;est pas accessible en écriture.</translation>
    </message>
    <message>
        <source>The save file %s holds %llu bytes, but the game&apos;s save area holds %llu: the last %llu bytes would be dropped.
Restore the first %llu bytes?</source>
        <translation>Le fichier de sauvegarde %s contient %llu octets, mais la zone de sauvegarde du jeu n&apos;en contient que %llu : les %llu derniers octets seraient ignorés.
Restaurer les %llu premiers octets ?</translation>
    </message>
    <message>
        <source>The save file %s is empty: nothing to restore.</source>
        <translation>Le fichier de sauvegarde %s est vide : rien à restaurer.</translation>
    </message>
    <message>
        <source>%s has no save area.</source>
        <translation>%s n&apos;a pas de zone de sauvegarde.</translation>
    </message>
    <message>
        <source>The writer was lost while restoring %s.</source>
        <translation>Le graveur a été perdu pendant la restauration de %s.</translation>
    </message>
    <message>
        <source>The recovery file %s of a write that was cut off was not used: %s. Delete it to write to this writer again.</source>
        <translation>Le fichier de reprise %s d&apos;une écriture interrompue n&apos;a pas été utilisé : %s. Supprimez-le pour écrire à nouveau avec ce graveur.</translation>
    </message>
    <message>
        <source>A write to the cartridge in this writer was cut off; %s holds the start of its erase block at %s, but the cartridge in the writer now does not match it, so nothing was restored. Put that cartridge back to restore it, or delete the file to give it up.</source>
        <translation>Une écriture sur la cartouche de ce graveur a été interrompue ; %s contient le début de son bloc d&apos;effacement à %s, mais la cartouche présente dans le graveur ne lui correspond pas : rien n&apos;a été restauré. Remettez cette cartouche pour la restaurer, ou supprimez le fichier pour y renoncer.</translation>
    </message>
    <message>
        <source>The writer was lost while restoring the erase block at %s from %s; the restore is tried again when the writer is next connected.</source>
        <translation>Le graveur a été perdu pendant la restauration du bloc d&apos;effacement à %s depuis %s ; la restauration sera retentée à la prochaine connexion du graveur.</translation>
    </message>
    <message>
        <source>The erase block at %s did not read back as restored from %s; the file is kept and the restore is tried again when the writer is next connected.</source>
        <translation>Le bloc d&apos;effacement à %s ne se relit pas tel que restauré depuis %s ; le fichier est conservé et la restauration sera retentée à la prochaine connexion du graveur.</translation>
    </message>
    <message>
        <source>%s. Delete it by hand.</source>
        <translation>%s. Supprimez-le à la main.</translation>
    </message>
    <message>
        <source>A write to this cartridge was cut off before it ended; the erase block at %s was restored from %s as it was before that write. The games already on the cartridge are whole; the games of that write are not on it.</source>
        <translation>Une écriture sur cette cartouche a été interrompue avant la fin ; le bloc d&apos;effacement à %s a été restauré depuis %s tel qu&apos;il était avant cette écriture. Les jeux déjà présents sur la cartouche sont intacts ; les jeux de cette écriture n&apos;y sont pas.</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Description</translation>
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
        <translation>Données</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Actif</translation>
    </message>
    <message>
        <source>Set GoldFinger for %s</source>
        <translation>Codes de triche de %s</translation>
    </message>
    <message>
        <source>Disable</source>
        <translation>Inactif</translation>
    </message>
    <message>
        <source>Gold Finger File(*.gff, *.txt)|*.gf;*.txt|All Files (*.*)|*.*||</source>
        <translation>Fichier de codes (*.gff, *.txt)|*.gf;*.txt|Tous les fichiers (*.*)|*.*||</translation>
    </message>
    <message>
        <source>Read the games back after writing them and compare them with what was sent
Verify After Write</source>
        <translation>Relire les jeux après leur écriture et les comparer avec ce qui a été envoyé
Vérifier après l&apos;écriture</translation>
    </message>
    <message>
        <source>Verify failed: %s does not read back as it was written (first difference at 0x%06X). The games after it were not written. The cartridge&apos;s flash may be worn or faulty: ROM Check tests it.</source>
        <translation>Échec de la vérification : %s ne se relit pas tel qu&apos;il a été écrit (première différence à 0x%06X). Les jeux suivants n&apos;ont pas été écrits. La mémoire flash de la cartouche est peut-être usée ou défectueuse : la vérification de la ROM la teste.</translation>
    </message>
    <message>
        <source>The command was stopped by an unexpected error: %s

The manager goes on; what the command had not done yet was not done.</source>
        <translation>La commande a été arrêtée par une erreur inattendue : %s

Le gestionnaire continue ; ce que la commande n&apos;avait pas encore fait n&apos;a pas été fait.</translation>
    </message>
    <message>
        <source>an error of unknown kind</source>
        <translation>une erreur de nature inconnue</translation>
    </message>
    <message>
        <source>The cheat codes could not be saved: %s

The changes stay with the game while it is in the list and are lost when it leaves the list.</source>
        <translation>Les codes de triche n&apos;ont pas pu être enregistrés : %s

Les modifications restent attachées au jeu tant qu&apos;il est dans la liste et sont perdues quand il la quitte.</translation>
    </message>
    <message>
        <source>The settings file %s was damaged (%s). It was kept as %s, and the manager starts with the default settings.</source>
        <translation>Le fichier de réglages %s était endommagé (%s). Il a été conservé sous le nom %s, et le gestionnaire démarre avec les réglages par défaut.</translation>
    </message>
    <message>
        <source>The settings file %s is damaged (%s) and could not be set aside (%s). The manager starts with the default settings and cannot save them until the file is removed.</source>
        <translation>Le fichier de réglages %s est endommagé (%s) et n&apos;a pas pu être mis de côté (%s). Le gestionnaire démarre avec les réglages par défaut et ne peut pas les enregistrer tant que le fichier n&apos;est pas supprimé.</translation>
    </message>
    <message>
        <source>The settings could not be read: %s

The manager starts with the default settings.</source>
        <translation>Les réglages n&apos;ont pas pu être lus : %s

Le gestionnaire démarre avec les réglages par défaut.</translation>
    </message>
    <message>
        <source>The settings could not be saved: %s

Changes made now are lost when the manager closes.</source>
        <translation>Les réglages n&apos;ont pas pu être enregistrés : %s

Les modifications faites maintenant seront perdues à la fermeture du gestionnaire.</translation>
    </message>
    <message>
        <source>No writer is connected, so these files were not added to the list:</source>
        <translation>Aucun graveur n&apos;est connecté : ces fichiers n&apos;ont donc pas été ajoutés à la liste :</translation>
    </message>
    <message>
        <source>The writer holds no cartridge, so these files were not added to the list:</source>
        <translation>Le graveur ne contient aucune cartouche : ces fichiers n&apos;ont donc pas été ajoutés à la liste :</translation>
    </message>
    <message>
        <source>No writer is attached. Make a virtual writer with a simulated 32 MB cartridge in %s, so that every command can be tried without hardware?

A real writer plugged in later is used instead of it.</source>
        <translation>Aucun graveur n&apos;est branché. Créer un graveur virtuel avec une cartouche simulée de 32 Mo dans %s, pour essayer chaque commande sans matériel&#xa0;?

Un vrai graveur branché plus tard sera utilisé à sa place.</translation>
    </message>
    <message>
        <source>The virtual writer could not be made in %s: %s</source>
        <translation>Le graveur virtuel n&apos;a pas pu être créé dans %s : %s</translation>
    </message>
    <message>
        <source>The cartridge holds a game written without the boot loader: no game can be added behind it. Format the cartridge first, or write one game alone without the boot loader.</source>
        <translation>La cartouche contient un jeu écrit sans menu de démarrage : aucun jeu ne peut être ajouté après lui. Formatez d&apos;abord la cartouche, ou écrivez un seul jeu sans menu de démarrage.</translation>
    </message>
    <message>
        <source>Nothing was written: the recovery file that keeps the games on the cartridge safe while games are appended could not be written (%s).</source>
        <translation>Rien n&apos;a été écrit : le fichier de récupération qui protège les jeux de la cartouche pendant l&apos;ajout de jeux n&apos;a pas pu être écrit (%s).</translation>
    </message>
    <message>
        <source>Nothing was written: a write that was cut off is not yet undone (see the message before this one).</source>
        <translation>Rien n&apos;a été écrit : une écriture interrompue n&apos;est pas encore annulée (voir le message précédent).</translation>
    </message>
    <message>
        <source>%s is not a GBA image (its header has neither the GBA logo nor the fixed byte 0x96 at 0xB2); it was not written.</source>
        <translation>%s n&apos;est pas une image GBA (son en-tête n&apos;a ni le logo GBA ni l&apos;octet fixe 0x96 en 0xB2) ; il n&apos;a pas été écrit.</translation>
    </message>
    <message>
        <source>The writer was lost during the write.</source>
        <translation>Le graveur a été perdu pendant l&apos;écriture.</translation>
    </message>
    <message>
        <source>%s was not written.</source>
        <translation>%s n&apos;a pas été écrit.</translation>
    </message>
    <message>
        <source>The games already on the cartridge are put back as they were when the writer is next connected.</source>
        <translation>Les jeux déjà présents sur la cartouche seront remis en l&apos;état à la prochaine connexion du graveur.</translation>
    </message>
    <message>
        <source>The recovery file could not be removed (%s). The games just written are whole on the cartridge; delete the file, as writes are refused while it stays.</source>
        <translation>Le fichier de récupération n&apos;a pas pu être supprimé (%s). Les jeux qui viennent d&apos;être écrits sont entiers sur la cartouche ; supprimez le fichier, car les écritures sont refusées tant qu&apos;il reste.</translation>
    </message>
    <message>
        <source>There was no room left on the cartridge for %s (its flash, its save RAM or the boot loader menu is full); it was not written.</source>
        <translation>Il ne restait plus de place sur la cartouche pour %s (sa mémoire flash, sa RAM de sauvegarde ou le menu de démarrage est plein) ; il n&apos;a pas été écrit.</translation>
    </message>
    <message>
        <source>%s: the header lacked the GBA logo, which was put in place (the menu finds games by it).</source>
        <translation>%s : il manquait le logo GBA dans l&apos;en-tête ; il a été ajouté (le menu trouve les jeux grâce à lui).</translation>
    </message>
    <message>
        <source>The file %s does not exist.</source>
        <translation>Le fichier %s n&apos;existe pas.</translation>
    </message>
    <message>
        <source>The file %s is not a GBA image: its header has neither the GBA logo nor the fixed byte 0x96 at 0xB2.</source>
        <translation>Le fichier %s n&apos;est pas une image GBA : son en-tête n&apos;a ni le logo GBA ni l&apos;octet fixe 0x96 en 0xB2.</translation>
    </message>
    <message>
        <source>%s: with it the games would take more than the %u MB of flash a write can use.</source>
        <translation>%s : avec lui, les jeux occuperaient plus que les %u Mo de mémoire flash qu&apos;une écriture peut utiliser.</translation>
    </message>
    <message>
        <source>The save RAM has no room for the save area of %s: its %u units of 16 KB would end at unit %u, past the %u units (256 KB) the save RAM holds.</source>
        <translation>La RAM de sauvegarde n&apos;a pas de place pour la zone de sauvegarde de %s : ses %u unités de 16 Ko finiraient à l&apos;unité %u, au-delà des %u unités (256 Ko) de la RAM de sauvegarde.</translation>
    </message>
    <message>
        <source>The boot loader menu has no room for %s: it lists at most %u games.</source>
        <translation>Le menu de démarrage n&apos;a pas de place pour %s : il affiche au plus %u jeux.</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>%s is not on the cartridge: it is a file still to be written. Only a game on the cartridge can be read back or have its save backed up or restored; nothing was transferred.</source>
        <translation>%s n&apos;est pas sur la cartouche : c&apos;est un fichier encore à écrire. Seul un jeu présent sur la cartouche peut être relu ou voir sa sauvegarde copiée ou restaurée ; rien n&apos;a été transféré.</translation>
    </message>
    <message>
        <source>Backup and restore work on games on the cartridge; this row is a file not yet written.</source>
        <translation>Copie et restauration agissent sur les jeux de la cartouche ; cette ligne est un fichier pas encore écrit.</translation>
    </message>
    <message>
        <source>The writer was lost while reading from the cartridge; %s was left as it was.</source>
        <translation>Le graveur a été perdu pendant la lecture de la cartouche ; %s a été laissé tel quel.</translation>
    </message>
    <message>
        <source>The writer was lost while reading from the cartridge; %s was not written.</source>
        <translation>Le graveur a été perdu pendant la lecture de la cartouche ; %s n&apos;a pas été écrit.</translation>
    </message>
    <message>
        <source>The directory entry of %s is damaged: it claims %u bytes from 0x%06X, past the end of the %u-byte flash. Nothing was read or written.</source>
        <translation>L&apos;entrée de répertoire de %s est endommagée : elle annonce %u octets à partir de 0x%06X, au-delà de la fin de la mémoire flash de %u octets. Rien n&apos;a été lu ni écrit.</translation>
    </message>
    <message>
        <source>The directory entry of %s is damaged: its save area (units %u to %u) runs past the end of the %u-byte save RAM. Nothing was read or written.</source>
        <translation>L&apos;entrée de répertoire de %s est endommagée : sa zone de sauvegarde (unités %u à %u) dépasse la fin de la SRAM de %u octets. Rien n&apos;a été lu ni écrit.</translation>
    </message>
    <message>
        <source>This game&apos;s directory entry is damaged: it claims more than the cartridge holds.</source>
        <translation>L&apos;entrée de répertoire de ce jeu est endommagée : elle annonce plus que ce que contient la cartouche.</translation>
    </message>
    <message>
        <source>The cartridge&apos;s flash did not report ready within 10 seconds: the job was stopped there and did not finish. Check that the cartridge sits firmly in the writer; ROM Check tests its flash.</source>
        <translation>La mémoire flash de la cartouche ne s&apos;est pas déclarée prête en 10 secondes : la tâche a été arrêtée là et n&apos;est pas terminée. Vérifiez que la cartouche est bien enfoncée dans le graveur ; la vérification de la ROM teste sa mémoire flash.</translation>
    </message>
    <message>
        <source>A write to a cartridge in this writer was cut off; %s holds the start of its erase block at %s. The cartridge in the writer is blank there, as any blank cartridge is, so it cannot be told whether it is that cartridge. Put the block back onto this cartridge? Answer No if it is another one: nothing is written and the file is kept.</source>
        <translation>Une écriture sur une cartouche de ce graveur a été interrompue ; %s contient le début de son bloc d&apos;effacement à %s. La cartouche dans le graveur y est vierge, comme toute cartouche vierge, on ne peut donc pas savoir si c&apos;est cette cartouche. Remettre le bloc sur cette cartouche ? Répondez Non s&apos;il s&apos;agit d&apos;une autre : rien n&apos;est écrit et le fichier est conservé.</translation>
    </message>
    <message>
        <source>The rules file %s cannot be used: %s.</source>
        <translation>Le fichier de règles %s ne peut pas être utilisé : %s.</translation>
    </message>
    <message>
        <source>it ends inside its header</source>
        <translation>il s&apos;arrête au milieu de son en-tête</translation>
    </message>
    <message>
        <source>its header goes on behind its checksum</source>
        <translation>son en-tête continue après sa somme de contrôle</translation>
    </message>
    <message>
        <source>it was written by an older version of this program, whose files do not say enough to restore a block safely</source>
        <translation>il a été écrit par une version plus ancienne de ce programme, dont les fichiers n&apos;en disent pas assez pour restaurer un bloc sans risque</translation>
    </message>
    <message>
        <source>it is not a recovery file of this program</source>
        <translation>ce n&apos;est pas un fichier de reprise de ce programme</translation>
    </message>
    <message>
        <source>its header lacks a line or holds a bad number</source>
        <translation>il manque une ligne à son en-tête, ou celui-ci contient un nombre invalide</translation>
    </message>
    <message>
        <source>its header holds a line of no recovery file</source>
        <translation>son en-tête contient une ligne qui n&apos;appartient à aucun fichier de reprise</translation>
    </message>
    <message>
        <source>it does not match its checksum</source>
        <translation>il ne correspond pas à sa somme de contrôle</translation>
    </message>
    <message>
        <source>its block address or length is impossible</source>
        <translation>l&apos;adresse ou la longueur de son bloc est impossible</translation>
    </message>
    <message>
        <source>it does not hold the bytes its header names</source>
        <translation>il ne contient pas les octets qu&apos;annonce son en-tête</translation>
    </message>
    <message>
        <source>it is not as this program writes it</source>
        <translation>il n&apos;est pas tel que ce programme l&apos;écrit</translation>
    </message>
    <message>
        <source>it was written for another writer (%s)</source>
        <translation>il a été écrit pour un autre graveur (%s)</translation>
    </message>
    <message>
        <source>it is a folder, not a file</source>
        <translation>c&apos;est un dossier, pas un fichier</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>ce n&apos;est pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>it is larger than %llu bytes</source>
        <translation>il dépasse %llu octets</translation>
    </message>
    <message>
        <source>it cannot be read (%s)</source>
        <translation>il ne peut pas être lu (%s)</translation>
    </message>
    <message>
        <source>it does not name the loader (%s)</source>
        <translation>il ne nomme pas le chargeur (%s)</translation>
    </message>
    <message>
        <source>%s cannot be removed: %s</source>
        <translation>%s ne peut pas être supprimé : %s</translation>
    </message>
    <message>
        <source>the folder %s cannot be made: %s</source>
        <translation>le dossier %s ne peut pas être créé : %s</translation>
    </message>
    <message>
        <source>%s cannot be written: %s</source>
        <translation>%s ne peut pas être écrit : %s</translation>
    </message>
    <message>
        <source>The file %s cannot be used: %s.</source>
        <translation>Le fichier %s ne peut pas être utilisé : %s.</translation>
    </message>
    <message>
        <source>it does not exist</source>
        <translation>il n&apos;existe pas</translation>
    </message>
    <message>
        <source>it got shorter while it was read</source>
        <translation>il a raccourci pendant sa lecture</translation>
    </message>
    <message>
        <source>Cannot make the cheat folder %s for %s: %s</source>
        <translation>Impossible de créer le dossier de codes de triche %s pour %s : %s</translation>
    </message>
    <message>
        <source>There are no cheats to save.</source>
        <translation>Il n&apos;y a aucun code de triche à enregistrer.</translation>
    </message>
    <message>
        <source>The cheats have no file to be saved to.</source>
        <translation>Les codes de triche n&apos;ont aucun fichier où être enregistrés.</translation>
    </message>
    <message>
        <source>The settings file %s is damaged (%s). It is left as it is and no setting is saved until it is repaired or removed.</source>
        <translation>Le fichier de réglages %s est endommagé (%s). Il est laissé tel quel et aucun réglage n&apos;est enregistré tant qu&apos;il n&apos;est pas réparé ou supprimé.</translation>
    </message>
    <message>
        <source>line %u: %s</source>
        <translation>ligne %u : %s</translation>
    </message>
    <message>
        <source>the file is empty</source>
        <translation>le fichier est vide</translation>
    </message>
    <message>
        <source>the file ends early (it is cut short)</source>
        <translation>le fichier se termine trop tôt (il est tronqué)</translation>
    </message>
    <message>
        <source>not a registry file (&quot;QZREG 1&quot; expected)</source>
        <translation>ce n&apos;est pas un fichier de registre (« QZREG 1 » attendu)</translation>
    </message>
    <message>
        <source>text after the end line</source>
        <translation>du texte après la ligne de fin</translation>
    </message>
    <message>
        <source>a value this program cannot read</source>
        <translation>une valeur que ce programme ne sait pas lire</translation>
    </message>
    <message>
        <source>unreadable line</source>
        <translation>ligne illisible</translation>
    </message>
    <message>
        <source>&quot;%s&quot; line %u: %s</source>
        <translation>« %s » ligne %u : %s</translation>
    </message>
    <message>
        <source>expected key=value</source>
        <translation>clé=valeur attendu</translation>
    </message>
    <message>
        <source>unknown capacity &quot;%s&quot; (16, 32 or 64 MB)</source>
        <translation>capacité inconnue « %s » (16, 32 ou 64 Mo)</translation>
    </message>
    <message>
        <source>unknown cartridge model &quot;%s&quot; (1 or 2)</source>
        <translation>modèle de cartouche inconnu « %s » (1 ou 2)</translation>
    </message>
    <message>
        <source>%s must be one of: %s</source>
        <translation>%s doit valoir : %s</translation>
    </message>
    <message>
        <source>%s must be a number</source>
        <translation>%s doit être un nombre</translation>
    </message>
    <message>
        <source>%s must be numbers separated by commas</source>
        <translation>%s doit être une liste de nombres séparés par des virgules</translation>
    </message>
    <message>
        <source>unknown setting &quot;%s&quot;</source>
        <translation>réglage inconnu « %s »</translation>
    </message>
    <message>
        <source>&quot;%s&quot; lacks %s</source>
        <translation>il manque %2$s dans « %1$s »</translation>
    </message>
    <message>
        <source>&quot;%s&quot; holds %llu bytes; a %u MB cartridge needs %llu</source>
        <translation>« %s » contient %llu octets ; une cartouche de %u Mo en demande %llu</translation>
    </message>
    <message>
        <source>&quot;%s&quot; holds %llu bytes; the save RAM needs %llu</source>
        <translation>« %s » contient %llu octets ; la RAM de sauvegarde en demande %llu</translation>
    </message>
    <message>
        <source>cannot make &quot;%s&quot;: no cartridge holds %u bytes (16, 32 or 64 MB)</source>
        <translation>impossible de créer « %s » : aucune cartouche ne contient %u octets (16, 32 ou 64 Mo)</translation>
    </message>
    <message>
        <source>&quot;%s&quot; exists and is not a folder</source>
        <translation>« %s » existe et n&apos;est pas un dossier</translation>
    </message>
    <message>
        <source>&quot;%s&quot; is not empty; choose a new folder</source>
        <translation>« %s » n&apos;est pas vide ; choisissez un nouveau dossier</translation>
    </message>
    <message>
        <source>virtual writer folder &quot;%s&quot; does not exist</source>
        <translation>le dossier de graveur virtuel « %s » n&apos;existe pas</translation>
    </message>
    <message>
        <source>&quot;%s&quot; is not a virtual writer folder, or was left half-made: %s is missing</source>
        <translation>« %s » n&apos;est pas un dossier de graveur virtuel, ou sa création est restée inachevée : %s manque</translation>
    </message>
    <message>
        <source>%s should hold %llu bytes</source>
        <translation>%s devrait contenir %llu octets</translation>
    </message>
    <message>
        <source>cannot map %s: %s</source>
        <translation>impossible de projeter %s en mémoire : %s</translation>
    </message>
    <message>
        <source>The virtual writer &quot;%s&quot; is busy: another program (or another qz) is using it.</source>
        <translation>Le graveur virtuel « %s » est occupé : un autre programme (ou un autre qz) l&apos;utilise.</translation>
    </message>
    <message>
        <source>The virtual writer &quot;%s&quot; is busy: another program (%s, process %s) is using it.</source>
        <translation>Le graveur virtuel « %s » est occupé : un autre programme (%s, processus %s) l&apos;utilise.</translation>
    </message>
    <message>
        <source>Cannot lock the virtual writer &quot;%s&quot;: %s</source>
        <translation>Impossible de verrouiller le graveur virtuel « %s » : %s</translation>
    </message>
    <message>
        <source>The archive %s cannot be used: %s.</source>
        <translation>L&apos;archive %s ne peut pas être utilisée : %s.</translation>
    </message>
    <message>
        <source>The archive %s is truncated.</source>
        <translation>L&apos;archive %s est tronquée.</translation>
    </message>
    <message>
        <source>The archive %s is not a ZIP archive (no end of central directory).</source>
        <translation>L&apos;archive %s n&apos;est pas une archive ZIP (pas de fin de répertoire central).</translation>
    </message>
    <message>
        <source>The archive %s spans several volumes, which is not supported.</source>
        <translation>L&apos;archive %s s&apos;étend sur plusieurs volumes, ce qui n&apos;est pas pris en charge.</translation>
    </message>
    <message>
        <source>The archive %s uses the ZIP64 format, which is not supported.</source>
        <translation>L&apos;archive %s utilise le format ZIP64, qui n&apos;est pas pris en charge.</translation>
    </message>
    <message>
        <source>The archive %s is damaged: its central directory lies outside the file.</source>
        <translation>L&apos;archive %s est endommagée : son répertoire central se trouve hors du fichier.</translation>
    </message>
    <message>
        <source>The archive %s is damaged: its central directory is cut short.</source>
        <translation>L&apos;archive %s est endommagée : son répertoire central est tronqué.</translation>
    </message>
    <message>
        <source>The archive %s holds a member whose name leads outside the folder: %s.</source>
        <translation>L&apos;archive %s contient un membre dont le nom mène hors du dossier : %s.</translation>
    </message>
    <message>
        <source>The archive %s holds a link, which is not extracted: %s.</source>
        <translation>L&apos;archive %s contient un lien, qui n&apos;est pas extrait : %s.</translation>
    </message>
    <message>
        <source>The archive %s cannot be extracted: the folder %s cannot be made.</source>
        <translation>L&apos;archive %s ne peut pas être extraite : le dossier %s ne peut pas être créé.</translation>
    </message>
    <message>
        <source>The archive %s cannot be extracted: the file %s cannot be written (%s).</source>
        <translation>L&apos;archive %s ne peut pas être extraite : le fichier %s ne peut pas être écrit (%s).</translation>
    </message>
    <message>
        <source>The archive %s holds an encrypted member: %s.</source>
        <translation>L&apos;archive %s contient un membre chiffré : %s.</translation>
    </message>
    <message>
        <source>The archive %s holds a member compressed with a method that is not supported (%s, method %u): %s.</source>
        <translation>L&apos;archive %s contient un membre compressé avec une méthode non prise en charge (%s, méthode %u) : %s.</translation>
    </message>
    <message>
        <source>The archive %s holds a member compressed with a method that is not supported (method %u): %s.</source>
        <translation>L&apos;archive %s contient un membre compressé avec une méthode non prise en charge (méthode %u) : %s.</translation>
    </message>
    <message>
        <source>The archive %s is damaged: member %s lies outside the file.</source>
        <translation>L&apos;archive %s est endommagée : le membre %s se trouve hors du fichier.</translation>
    </message>
    <message>
        <source>The archive %s is damaged: member %s has no local header.</source>
        <translation>L&apos;archive %s est endommagée : le membre %s n&apos;a pas d&apos;en-tête local.</translation>
    </message>
    <message>
        <source>The archive %s is damaged: the data of member %s lie outside the file.</source>
        <translation>L&apos;archive %s est endommagée : les données du membre %s se trouvent hors du fichier.</translation>
    </message>
    <message>
        <source>The archive %s is damaged: the sizes of stored member %s differ.</source>
        <translation>L&apos;archive %s est endommagée : les tailles du membre stocké %s diffèrent.</translation>
    </message>
    <message>
        <source>The archive %s is damaged: member %s holds more data than its entry says.</source>
        <translation>L&apos;archive %s est endommagée : le membre %s contient plus de données que son entrée ne l&apos;indique.</translation>
    </message>
    <message>
        <source>The archive %s cannot be inflated: zlib failed to start.</source>
        <translation>L&apos;archive %s ne peut pas être décompressée : zlib n&apos;a pas pu démarrer.</translation>
    </message>
    <message>
        <source>The archive %s is damaged: the data of member %s end early.</source>
        <translation>L&apos;archive %s est endommagée : les données du membre %s s&apos;arrêtent trop tôt.</translation>
    </message>
    <message>
        <source>The archive %s is damaged: member %s cannot be inflated (%s).</source>
        <translation>L&apos;archive %s est endommagée : le membre %s ne peut pas être décompressé (%s).</translation>
    </message>
    <message>
        <source>The archive %s is damaged: member %s holds less data than its entry says.</source>
        <translation>L&apos;archive %s est endommagée : le membre %s contient moins de données que son entrée ne l&apos;indique.</translation>
    </message>
    <message>
        <source>The archive %s is damaged: member %s fails its CRC check.</source>
        <translation>L&apos;archive %s est endommagée : le membre %s échoue au contrôle CRC.</translation>
    </message>
    <message>
        <source>The archive %s holds %s, which is too large for an image (%u bytes).</source>
        <translation>L&apos;archive %s contient %s, trop grand pour une image (%u octets).</translation>
    </message>
    <message>
        <source>The archive %s holds no image: member names are matched with a lower-case &quot;.gba&quot;, and it holds no members.</source>
        <translation>L&apos;archive %s ne contient aucune image : les noms des membres sont comparés à « .gba » en minuscules, et elle ne contient aucun membre.</translation>
    </message>
    <message>
        <source>The archive %s holds no image: member names are matched with a lower-case &quot;.gba&quot;; it holds %s.</source>
        <translation>L&apos;archive %s ne contient aucune image : les noms des membres sont comparés à « .gba » en minuscules ; elle contient %s.</translation>
    </message>
    <message>
        <source>%s and %u more</source>
        <translation>%s et %u autres</translation>
    </message>
    <message>
        <source>The plug-in for %s cannot be used. %s</source>
        <translation>Le module pour %s ne peut pas être utilisé. %s</translation>
    </message>
    <message>
        <source>The plug-in %s took %s but its answer cannot be used: %s.</source>
        <translation>Le module %s a pris en charge %s, mais sa réponse ne peut pas être utilisée : %s.</translation>
    </message>
    <message>
        <source>a text without its end</source>
        <translation>un texte sans sa fin</translation>
    </message>
    <message>
        <source>no image file at the path it gave</source>
        <translation>aucun fichier image au chemin indiqué</translation>
    </message>
    <message>
        <source>a ROM size of %u bytes</source>
        <translation>une taille de ROM de %u octets</translation>
    </message>
    <message>
        <source>%u save units, more than %u</source>
        <translation>%u unités de sauvegarde, plus que %u</translation>
    </message>
    <message>
        <source>The file %s is empty.</source>
        <translation>Le fichier %s est vide.</translation>
    </message>
    <message>
        <source>Cannot make a temporary folder in %s</source>
        <translation>Impossible de créer un dossier temporaire dans %s</translation>
    </message>
    <message>
        <source>Cannot use USB (libusb): %s</source>
        <translation>Impossible d&apos;utiliser l&apos;USB (libusb) : %s</translation>
    </message>
    <message>
        <source>Cannot open the writer %s: permission denied. Install the udev rule 60-qz-writer.rules (shipped in packaging/udev/) into /etc/udev/rules.d/, run &quot;udevadm control --reload &amp;&amp; udevadm trigger&quot; as root, then plug the writer in again (README, &quot;The real writer&quot;).</source>
        <translation>Impossible d&apos;ouvrir le graveur %s : permission refusée. Installez la règle udev 60-qz-writer.rules (fournie dans packaging/udev/) dans /etc/udev/rules.d/, lancez « udevadm control --reload &amp;&amp; udevadm trigger » en tant que root, puis rebranchez le graveur (README, « The real writer »).</translation>
    </message>
    <message>
        <source>Cannot open the writer %s: another program (or another qz) is using it.</source>
        <translation>Impossible d&apos;ouvrir le graveur %s : un autre programme (ou un autre qz) l&apos;utilise.</translation>
    </message>
    <message>
        <source>Cannot open the writer %s: it was unplugged.</source>
        <translation>Impossible d&apos;ouvrir le graveur %s : il a été débranché.</translation>
    </message>
    <message>
        <source>Cannot open the writer %s: %s.</source>
        <translation>Impossible d&apos;ouvrir le graveur %s : %s.</translation>
    </message>
    <message>
        <source>the flash of %s is erased: nothing to export</source>
        <translation>la flash de %s est effacée : rien à exporter</translation>
    </message>
    <message>
        <source>The recovery file %s of a write that was cut off is still there (see the message before this one); nothing was written.</source>
        <translation>Le fichier de récupération %s d&apos;une écriture interrompue est toujours là (voir le message précédent) ; rien n&apos;a été écrit.</translation>
    </message>
    <message>
        <source>This game probably does not have EEPROM saving support!

Continue EEPROM patching?</source>
        <translation>Ce jeu ne prend probablement pas en charge la sauvegarde EEPROM !

Continuer le patch EEPROM ?</translation>
    </message>
    <message>
        <source>FAT</source>
        <translation>FAT</translation>
    </message>
    <message>
        <source>The manifest %s cannot be used: %s</source>
        <translation>Le manifeste %s est inutilisable : %s</translation>
    </message>
    <message>
        <source>it is no save folder manifest this program wrote</source>
        <translation>ce n&apos;est pas un manifeste de sauvegardes écrit par ce programme</translation>
    </message>
    <message>
        <source>it lists read-back games, not saves</source>
        <translation>il liste des jeux relus, pas des sauvegardes</translation>
    </message>
    <message>
        <source>it lists saves, not read-back games</source>
        <translation>il liste des sauvegardes, pas des jeux relus</translation>
    </message>
    <message>
        <source>%s does not match the checksum its manifest names</source>
        <translation>%s ne correspond pas à la somme de contrôle indiquée dans son manifeste</translation>
    </message>
    <message>
        <source>No save snapshot could be kept in %s: %s</source>
        <translation>Aucun instantané des sauvegardes n&apos;a pu être conservé dans %s : %s</translation>
    </message>
    <message>
        <source>There is no snapshot %s.</source>
        <translation>Il n&apos;y a pas d&apos;instantané %s.</translation>
    </message>
    <message>
        <source>Snapshot %s is damaged: %s</source>
        <translation>L&apos;instantané %s est endommagé : %s</translation>
    </message>
    <message>
        <source>Slot %u, %s: save kept in %s</source>
        <translation>Emplacement %u, %s : sauvegarde conservée dans %s</translation>
    </message>
    <message>
        <source>Slot %u, %s: game read into %s</source>
        <translation>Emplacement %u, %s : jeu lu dans %s</translation>
    </message>
    <message>
        <source>Slot %u, %s: save put back (kept from slot %u)</source>
        <translation>Emplacement %u, %s : sauvegarde remise en place (conservée depuis l&apos;emplacement %u)</translation>
    </message>
    <message>
        <source>Slot %u, %s: skipped, the game is not on this cartridge</source>
        <translation>Emplacement %u, %s : ignoré, le jeu n&apos;est pas sur cette cartouche</translation>
    </message>
    <message>
        <source>Slot %u, %s: skipped, the game has no save area now</source>
        <translation>Emplacement %u, %s : ignoré, le jeu n&apos;a plus de zone de sauvegarde</translation>
    </message>
    <message>
        <source>Slot %u, %s: skipped, the game&apos;s save area is smaller than the save</source>
        <translation>Emplacement %u, %s : ignoré, la zone de sauvegarde du jeu est plus petite que la sauvegarde</translation>
    </message>
    <message>
        <source>Slot %u, %s: skipped, %s</source>
        <translation>Emplacement %u, %s : ignoré, %s</translation>
    </message>
    <message>
        <source>Slot %u: no save was kept from that slot</source>
        <translation>Emplacement %u : aucune sauvegarde n&apos;a été conservée depuis cet emplacement</translation>
    </message>
    <message>
        <source>The saves were kept first in snapshot %s; Restore From Snapshot (qz snapshots restore %s) brings them back.</source>
        <translation>Les sauvegardes ont d&apos;abord été conservées dans l&apos;instantané %s ; Restaurer depuis un instantané (qz snapshots restore %s) les remet en place.</translation>
    </message>
    <message>
        <source>Nothing was changed. Make room there, or turn Keep Save Snapshots off (qz: --no-snapshot).</source>
        <translation>Rien n&apos;a été modifié. Libérez de la place, ou désactivez Conserver des instantanés des sauvegardes (qz : --no-snapshot).</translation>
    </message>
    <message>
        <source>Save snapshot</source>
        <translation>Instantané des sauvegardes</translation>
    </message>
    <message>
        <source>The writer was lost while the saves were read; nothing was changed.</source>
        <translation>Le graveur a été perdu pendant la lecture des sauvegardes ; rien n&apos;a été modifié.</translation>
    </message>
    <message>
        <source>The whole save RAM was put back from snapshot %s.</source>
        <translation>Toute la mémoire de sauvegarde a été remise en place depuis l&apos;instantané %s.</translation>
    </message>
    <message>
        <source>Slot %u, %s: skipped, its directory entry claims save RAM past the end</source>
        <translation>Emplacement %u, %s : ignoré, son entrée de répertoire revendique de la mémoire de sauvegarde au-delà de la fin</translation>
    </message>
    <message>
        <source>No game on the cartridge has a save area; nothing was written.</source>
        <translation>Aucun jeu de la cartouche n&apos;a de zone de sauvegarde ; rien n&apos;a été écrit.</translation>
    </message>
    <message>
        <source>No snapshots have been kept yet.</source>
        <translation>Aucun instantané n&apos;a encore été conservé.</translation>
    </message>
    <message>
        <source>The save file %s holds %llu bytes, more than the game&apos;s %u-byte save area.</source>
        <translation>Le fichier de sauvegarde %s contient %llu octets, plus que les %u octets de la zone de sauvegarde du jeu.</translation>
    </message>
    <message>
        <source>The save %s was put into the save area of %s.</source>
        <translation>La sauvegarde %s a été placée dans la zone de sauvegarde de %s.</translation>
    </message>
    <message>
        <source>The save %s was put into the save area of %s; the 16-byte clock an emulator kept after it was left out.</source>
        <translation>La sauvegarde %s a été placée dans la zone de sauvegarde de %s ; l&apos;horloge de 16 octets qu&apos;un émulateur avait ajoutée a été ignorée.</translation>
    </message>
    <message>
        <source>The save of %s was not written: %s</source>
        <translation>La sauvegarde de %s n&apos;a pas été écrite : %s</translation>
    </message>
    <message>
        <source>Read every game of the cartridge back into a folder
Save All Games</source>
        <translation>Relire chaque jeu de la cartouche dans un dossier
Sauvegarder tous les jeux</translation>
    </message>
    <message>
        <source>Back up every game&apos;s save into a folder
Backup All Sram</source>
        <translation>Sauvegarder la partie de chaque jeu dans un dossier
Sauvegarder toute la SRAM</translation>
    </message>
    <message>
        <source>Put the saves of a Backup All Sram folder back onto their games
Restore All Sram</source>
        <translation>Remettre les sauvegardes d&apos;un dossier de Sauvegarder toute la SRAM sur leurs jeux
Restaurer toute la SRAM</translation>
    </message>
    <message>
        <source>Put saves back from a snapshot kept before a job
Restore From Snapshot</source>
        <translation>Remettre des sauvegardes depuis un instantané conservé avant une opération
Restaurer depuis un instantané</translation>
    </message>
    <message>
        <source>Keep the whole save RAM as a snapshot before every job that can change it
Keep Save Snapshots</source>
        <translation>Conserver toute la RAM de sauvegarde dans un instantané avant chaque opération qui peut la modifier
Conserver des instantanés des sauvegardes</translation>
    </message>
    <message>
        <source>Write the selected game without the save file found beside it
Drop Save File</source>
        <translation>Écrire le jeu sélectionné sans le fichier de sauvegarde trouvé à côté
Retirer le fichier de sauvegarde</translation>
    </message>
    <message>
        <source>%s + save</source>
        <translation>%s + sauvegarde</translation>
    </message>
    <message>
        <source>Choose the folder to back every game&apos;s save up into</source>
        <translation>Choisissez le dossier où sauvegarder la partie de chaque jeu</translation>
    </message>
    <message>
        <source>Choose a folder Backup All Sram wrote</source>
        <translation>Choisissez un dossier écrit par Sauvegarder toute la SRAM</translation>
    </message>
    <message>
        <source>Choose the folder to read every game into</source>
        <translation>Choisissez le dossier où relire chaque jeu</translation>
    </message>
    <message>
        <source>The saves were written into %s:</source>
        <translation>Les sauvegardes ont été écrites dans %s :</translation>
    </message>
    <message>
        <source>The games were read into %s:</source>
        <translation>Les jeux ont été relus dans %s :</translation>
    </message>
    <message>
        <source>The saves of %s:</source>
        <translation>Les sauvegardes de %s :</translation>
    </message>
    <message>
        <source>The saves of snapshot %s:</source>
        <translation>Les sauvegardes de l&apos;instantané %s :</translation>
    </message>
    <message>
        <source>The snapshots of the cartridge in the writer, newest first. Check the games whose saves go back, or a whole snapshot, and press Restore: each save goes onto its own game, wherever it is on the cartridge now.</source>
        <translation>Les instantanés de la cartouche du graveur, du plus récent au plus ancien. Cochez les jeux dont les sauvegardes doivent revenir, ou un instantané entier, puis appuyez sur Restaurer : chaque sauvegarde va sur son propre jeu, où qu&apos;il se trouve maintenant sur la cartouche.</translation>
    </message>
    <message>
        <source>Kept</source>
        <translation>Conservé le</translation>
    </message>
    <message>
        <source>Before</source>
        <translation>Avant</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Sauvegarde</translation>
    </message>
    <message>
        <source>Snapshot</source>
        <translation>Instantané</translation>
    </message>
    <message>
        <source>Slot %u: %s</source>
        <translation>Emplacement %u : %s</translation>
    </message>
    <message>
        <source>none</source>
        <translation>aucune</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Restaurer</translation>
    </message>
    <message>
        <source>Save RAM pattern (qz)</source>
        <translation>Motif de la RAM de sauvegarde (qz)</translation>
    </message>
    <message>
        <source>1 block was written again after a read-back that differed. The cartridge&apos;s flash may be wearing out: ROM Check tests it.</source>
        <translation>1 bloc a été écrit de nouveau après une relecture différente. La mémoire flash de la cartouche s&apos;use peut-être : la Vérification de la ROM la teste.</translation>
    </message>
    <message>
        <source>%u blocks were written again after a read-back that differed. The cartridge&apos;s flash may be wearing out: ROM Check tests it.</source>
        <translation>%u blocs ont été écrits de nouveau après une relecture différente. La mémoire flash de la cartouche s&apos;use peut-être : la Vérification de la ROM la teste.</translation>
    </message>
    <message>
        <source>The cartridge holds no games to edit: write games onto it first.</source>
        <translation>La cartouche ne contient aucun jeu à modifier : écrivez-y d&apos;abord des jeux.</translation>
    </message>
    <message>
        <source>The cartridge holds a game written without the boot loader: its games cannot be edited in place.</source>
        <translation>La cartouche contient un jeu écrit sans le chargeur de démarrage : ses jeux ne peuvent pas être modifiés sur place.</translation>
    </message>
    <message>
        <source>Slot %u is not on the cartridge: it holds %u games.</source>
        <translation>L&apos;emplacement %u n&apos;est pas sur la cartouche : elle contient %u jeux.</translation>
    </message>
    <message>
        <source>Slot %u is named twice.</source>
        <translation>L&apos;emplacement %u est nommé deux fois.</translation>
    </message>
    <message>
        <source>Place %u lies past the end of the menu: the last place is %u.</source>
        <translation>La place %u se trouve après la fin du menu : la dernière place est %u.</translation>
    </message>
    <message>
        <source>No slot was named.</source>
        <translation>Aucun emplacement n&apos;a été nommé.</translation>
    </message>
    <message>
        <source>%s does not fit: the games would end at 0x%06X, past the %u bytes of flash a write can use.</source>
        <translation>%s ne tient pas : les jeux finiraient à 0x%06X, au-delà des %u octets de flash qu&apos;une écriture peut utiliser.</translation>
    </message>
    <message>
        <source>%s does not fit: its save area would end past the save RAM&apos;s 16 units.</source>
        <translation>%s ne tient pas : sa zone de sauvegarde finirait au-delà des 16 unités de la RAM de sauvegarde.</translation>
    </message>
    <message>
        <source>%s does not fit: the menu lists at most 127 images behind the boot loader, with slots that rise.</source>
        <translation>%s ne tient pas : le menu affiche au plus 127 images après le chargeur de démarrage, avec des emplacements croissants.</translation>
    </message>
    <message>
        <source>The cartridge already holds these games in this order: nothing is written.</source>
        <translation>La cartouche contient déjà ces jeux dans cet ordre : rien n&apos;est écrit.</translation>
    </message>
    <message>
        <source>%s moves from 0x%06X to 0x%06X: every erase block between the two places is read back and written again (erase blocks: %u).</source>
        <translation>%s passe de 0x%06X à 0x%06X : chaque bloc d&apos;effacement entre les deux places est relu et réécrit (blocs d&apos;effacement : %u).</translation>
    </message>
    <message>
        <source>%s is hidden in place: its %u KB stay on the cartridge as room that a later edit takes back.</source>
        <translation>%s est masqué sur place : ses %u Ko restent sur la cartouche comme place qu&apos;une modification ultérieure reprend.</translation>
    </message>
    <message>
        <source>This edit takes %u%% of the time of writing every game again: it rewrites %u of the %u erase blocks the games take.</source>
        <translation>Cette modification prend %u%% du temps nécessaire pour réécrire tous les jeux : elle réécrit %u des %u blocs d&apos;effacement des jeux.</translation>
    </message>
    <message>
        <source>The cartridge no longer holds the games the edit was planned on; nothing was written. Read the cartridge again and plan the edit anew.</source>
        <translation>La cartouche ne contient plus les jeux pour lesquels la modification a été planifiée ; rien n&apos;a été écrit. Relisez la cartouche et planifiez à nouveau la modification.</translation>
    </message>
    <message>
        <source>%s takes %u bytes once prepared for writing, more than the %u bytes planned for it; nothing was written.</source>
        <translation>%s occupe %u octets une fois préparé pour l&apos;écriture, plus que les %u octets prévus ; rien n&apos;a été écrit.</translation>
    </message>
    <message>
        <source>The edit journal %s could not be written (%s); nothing was written.</source>
        <translation>Le journal de modification %s n&apos;a pas pu être écrit (%s) ; rien n&apos;a été écrit.</translation>
    </message>
    <message>
        <source>The journal of a cut edit is still there (%s); nothing was written.</source>
        <translation>Le journal d&apos;une modification interrompue est toujours là (%s) ; rien n&apos;a été écrit.</translation>
    </message>
    <message>
        <source>An edit of this cartridge was cut off after its new games were whole; it was finished, and its journal %s removed.</source>
        <translation>Une modification de cette cartouche a été interrompue après que ses nouveaux jeux étaient complets ; elle a été terminée et son journal %s supprimé.</translation>
    </message>
    <message>
        <source>An edit of this cartridge was cut off before it ended; the games and saves were put back as they were before it, from the journal %s.</source>
        <translation>Une modification de cette cartouche a été interrompue avant sa fin ; les jeux et les sauvegardes ont été remis tels qu&apos;ils étaient avant, à partir du journal %s.</translation>
    </message>
    <message>
        <source>The journal %s of a cut edit belongs to another cartridge; it was kept and nothing was written. Put that cartridge in the writer, or delete the file to give the edit up.</source>
        <translation>Le journal %s d&apos;une modification interrompue appartient à une autre cartouche ; il a été conservé et rien n&apos;a été écrit. Insérez cette cartouche dans le graveur, ou supprimez le fichier pour abandonner la modification.</translation>
    </message>
    <message>
        <source>The journal %s of a cut edit cannot be used: %s. It was kept and nothing was written; delete it to give the edit up.</source>
        <translation>Le journal %s d&apos;une modification interrompue est inutilisable : %s. Il a été conservé et rien n&apos;a été écrit ; supprimez-le pour abandonner la modification.</translation>
    </message>
    <message>
        <source>An edit of this cartridge was cut off, and putting its games back did not read back as it should; the journal %s was kept. Try again with the cartridge seated well, or delete the file to give the edit up.</source>
        <translation>Une modification de cette cartouche a été interrompue, et la remise en place de ses jeux ne s&apos;est pas relue comme prévu ; le journal %s a été conservé. Réessayez avec la cartouche bien insérée, ou supprimez le fichier pour abandonner la modification.</translation>
    </message>
    <message>
        <source>The journal %s of a cut edit was written for a cartridge like this one, but nothing left on this one shows whether it is the same. Put the games of the journal back onto this cartridge?</source>
        <translation>Le journal %s d&apos;une modification interrompue a été écrit pour une cartouche comme celle-ci, mais rien sur celle-ci ne montre si c&apos;est la même. Remettre les jeux du journal sur cette cartouche ?</translation>
    </message>
    <message>
        <source>The writer was lost while a cut edit was dealt with; the journal %s stays and is used at the next connection.</source>
        <translation>Le graveur a été perdu pendant le traitement d&apos;une modification interrompue ; le journal %s reste et sera utilisé à la prochaine connexion.</translation>
    </message>
    <message>
        <source>The edit is done, but its journal could not be removed: %s. Delete it, or it undoes the edit at the next connection.</source>
        <translation>La modification est faite, mais son journal n&apos;a pas pu être supprimé : %s. Supprimez-le, sinon il annulera la modification à la prochaine connexion.</translation>
    </message>
    <message>
        <source>its checksum does not match: it is damaged</source>
        <translation>sa somme de contrôle ne correspond pas : il est endommagé</translation>
    </message>
    <message>
        <source>it is no edit journal this program wrote</source>
        <translation>ce n&apos;est pas un journal de modification écrit par ce programme</translation>
    </message>
    <message>
        <source>it was written for the writer %s</source>
        <translation>il a été écrit pour le graveur %s</translation>
    </message>
    <message>
        <source>%s still read back different from what was written at 0x%06X after three tries; the edit stopped there.</source>
        <translation>%s se relit toujours différemment de ce qui a été écrit à 0x%06X après trois essais ; la modification s&apos;est arrêtée là.</translation>
    </message>
    <message>
        <source>The flash still read back different from what was written at 0x%06X after three tries; the edit stopped there.</source>
        <translation>La flash se relit toujours différemment de ce qui a été écrit à 0x%06X après trois essais ; la modification s&apos;est arrêtée là.</translation>
    </message>
    <message>
        <source>%s has no GBA header, so the menu could not find it; nothing was written.</source>
        <translation>%s n&apos;a pas d&apos;en-tête GBA, le menu ne pourrait pas le trouver ; rien n&apos;a été écrit.</translation>
    </message>
    <message>
        <source>Change the cartridge as planned above?</source>
        <translation>Modifier la cartouche comme prévu ci-dessus ?</translation>
    </message>
    <message>
        <source>%s move to new places: every erase block from 0x%06X to 0x%06X is read back and written again (erase blocks: %u).</source>
        <translation>%s vont à de nouvelles places : chaque bloc d&apos;effacement de 0x%06X à 0x%06X est relu et réécrit (blocs d&apos;effacement : %u).</translation>
    </message>
    <message>
        <source>Verified</source>
        <translation>Vérifié</translation>
    </message>
    <message>
        <source>Bad dump</source>
        <translation>Mauvais dump</translation>
    </message>
    <message>
        <source>Differs</source>
        <translation>Diffère</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Inconnu</translation>
    </message>
    <message>
        <source>Database</source>
        <translation>Base</translation>
    </message>
    <message>
        <source>Known dump: %s</source>
        <translation>Dump connu : %s</translation>
    </message>
    <message>
        <source>Known bad dump: %s</source>
        <translation>Mauvais dump connu : %s</translation>
    </message>
    <message>
        <source>Matches no entry; the nearest is %s of %llu bytes (this dump has %llu)</source>
        <translation>Ne correspond à aucune entrée ; la plus proche est %s de %llu octets (ce dump en a %llu)</translation>
    </message>
    <message>
        <source>Matches no entry; the nearest is %s of %llu bytes, whose checksums differ</source>
        <translation>Ne correspond à aucune entrée ; la plus proche est %s de %llu octets, dont les sommes de contrôle diffèrent</translation>
    </message>
    <message>
        <source>Matches no entry of the database</source>
        <translation>Ne correspond à aucune entrée de la base</translation>
    </message>
    <message>
        <source>The ROM database %s cannot be used: %s.</source>
        <translation>La base de données de ROM %s ne peut pas être utilisée : %s.</translation>
    </message>
    <message>
        <source>it is not well-formed XML (%s, at byte %llu)</source>
        <translation>ce n&apos;est pas du XML bien formé (%s, à l&apos;octet %llu)</translation>
    </message>
    <message>
        <source>it is no ROM database: its root element is &lt;%s&gt;, not &lt;datafile&gt;</source>
        <translation>ce n&apos;est pas une base de données de ROM : son élément racine est &lt;%s&gt;, pas &lt;datafile&gt;</translation>
    </message>
    <message>
        <source>it declares a document type of its own (a DOCTYPE with an internal subset, where entities are defined), which a ROM database never needs</source>
        <translation>elle déclare son propre type de document (un DOCTYPE avec un sous-ensemble interne, où se définissent les entités), dont une base de données de ROM n&apos;a jamais besoin</translation>
    </message>
    <message>
        <source>it refers to the entity &amp;%s;, which a ROM database never needs</source>
        <translation>elle renvoie à l&apos;entité &amp;%s;, dont une base de données de ROM n&apos;a jamais besoin</translation>
    </message>
    <message>
        <source>the ROM %s has a size that is not a number of bytes (%s)</source>
        <translation>la ROM %s a une taille qui n&apos;est pas un nombre d&apos;octets (%s)</translation>
    </message>
    <message>
        <source>the ROM %s has a crc that is not 8 hex digits (%s)</source>
        <translation>la ROM %s a un CRC qui n&apos;est pas fait de 8 chiffres hexadécimaux (%s)</translation>
    </message>
    <message>
        <source>the ROM %s has a sha1 that is not 40 hex digits (%s)</source>
        <translation>la ROM %s a un SHA-1 qui n&apos;est pas fait de 40 chiffres hexadécimaux (%s)</translation>
    </message>
    <message>
        <source>it lists no ROM with a checksum</source>
        <translation>elle ne liste aucune ROM avec une somme de contrôle</translation>
    </message>
    <message>
        <source>ROM Databases (*.dat,*.xml)|*.dat;*.xml|All Files (*.*)|*.*||</source>
        <translation>Bases de données de ROM (*.dat,*.xml)|*.dat;*.xml|Tous les fichiers (*.*)|*.*||</translation>
    </message>
    <message>
        <source>Job Log</source>
        <translation>Journal des tâches</translation>
    </message>
    <message>
        <source>Time (UTC)</source>
        <translation>Heure (UTC)</translation>
    </message>
    <message>
        <source>Writer</source>
        <translation>Graveur</translation>
    </message>
    <message>
        <source>Command</source>
        <translation>Commande</translation>
    </message>
    <message>
        <source>Games</source>
        <translation>Jeux</translation>
    </message>
    <message>
        <source>Outcome</source>
        <translation>Résultat</translation>
    </message>
    <message>
        <source>Seconds</source>
        <translation>Secondes</translation>
    </message>
    <message>
        <source>On a real writer (s, modelled)</source>
        <translation>Sur un vrai graveur (s, modélisé)</translation>
    </message>
    <message>
        <source>Show the jobs run on the writers, the last one at the bottom
Job Log</source>
        <translation>Afficher les tâches exécutées sur les graveurs, la dernière en bas
Journal des tâches</translation>
    </message>
    <message>
        <source>The cartridge has not been read yet: put it into the writer first.</source>
        <translation>La cartouche n&apos;a pas encore été lue : mettez-la d&apos;abord dans le graveur.</translation>
    </message>
    <message>
        <source>The list no longer shows the cartridge as it is (%s is not where the list has it). Take the cartridge out and put it back to read it again.</source>
        <translation>La liste ne montre plus la cartouche telle qu&apos;elle est (%s n&apos;est pas là où la liste l&apos;indique). Retirez la cartouche et remettez-la pour la relire.</translation>
    </message>
    <message>
        <source>Only a game that is not yet on the cartridge can be written alone.</source>
        <translation>Seul un jeu qui n&apos;est pas encore sur la cartouche peut être écrit seul.</translation>
    </message>
    <message>
        <source>Write the list&apos;s changes to the cartridge in place: games removed, moved and added between others
Apply Changes
Apply</source>
        <translation>Écrire sur place les changements de la liste sur la cartouche : jeux retirés, déplacés et ajoutés entre d&apos;autres
Appliquer les changements
Appliquer</translation>
    </message>
    <message>
        <source>&amp;Apply Changes...</source>
        <translation>&amp;Appliquer les changements...</translation>
    </message>
    <message>
        <source>What happens on the cartridge. Every other game keeps its image and its save, byte for byte; a save moves with its game.</source>
        <translation>Ce qui se passe sur la cartouche. Tous les autres jeux gardent leur image et leur sauvegarde, octet pour octet ; une sauvegarde suit son jeu.</translation>
    </message>
    <message>
        <source>Slot</source>
        <translation>Emplacement</translation>
    </message>
    <message>
        <source>Game</source>
        <translation>Jeu</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Changement</translation>
    </message>
    <message>
        <source>Stays</source>
        <translation>Reste</translation>
    </message>
    <message>
        <source>Moves (was slot %u)</source>
        <translation>Déplacé (emplacement %u avant)</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Nouveau</translation>
    </message>
    <message>
        <source>Taken off</source>
        <translation>Retiré</translation>
    </message>
    <message>
        <source>Erase blocks of 256 KB: %u erased and programmed, %u programmed only, %u untouched.</source>
        <translation>Blocs d&apos;effacement de 256 Ko : %u effacés et programmés, %u seulement programmés, %u intacts.</translation>
    </message>
    <message>
        <source>Time on a writer: %s (writing every game again: %s).</source>
        <translation>Durée sur un graveur : %s (réécrire tous les jeux : %s).</translation>
    </message>
    <message>
        <source>Save units of 16 KB moved with their games: %u.</source>
        <translation>Unités de sauvegarde de 16 Ko déplacées avec leurs jeux : %u.</translation>
    </message>
    <message>
        <source>Notes:</source>
        <translation>Remarques :</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Appliquer</translation>
    </message>
    <message>
        <source>The changes are on the cartridge. Erase blocks erased and programmed: %u; programmed only: %u.</source>
        <translation>Les changements sont sur la cartouche. Blocs d&apos;effacement effacés et programmés : %u ; seulement programmés : %u.</translation>
    </message>
    <message>
        <source>%u blocks read back different and were erased and programmed again.</source>
        <translation>%u blocs relus différents ont été effacés et programmés à nouveau.</translation>
    </message>
    <message>
        <source>The writer was lost during the changes: they are finished or undone when it is found again with this cartridge.</source>
        <translation>Le graveur a été perdu pendant les changements : ils seront terminés ou annulés quand il sera retrouvé avec cette cartouche.</translation>
    </message>
    <message>
        <source>The changes cannot be made: %s</source>
        <translation>Les changements ne peuvent pas être faits : %s</translation>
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
        <translation>Aucun graveur sur %s. Graveurs branchés : %s.</translation>
    </message>
    <message>
        <source>No writer at %s, and no other writer is attached.</source>
        <translation>Aucun graveur sur %s, et aucun autre graveur n&apos;est branché.</translation>
    </message>
    <message>
        <source>Running the writer firmware.</source>
        <translation>Exécute le micrologiciel du graveur.</translation>
    </message>
    <message>
        <source>A bare controller waiting for the loader to send the writer firmware (qz driver status).</source>
        <translation>Un contrôleur nu qui attend que le chargeur lui envoie le micrologiciel du graveur (qz driver status).</translation>
    </message>
    <message>
        <source>Folder %s.</source>
        <translation>Dossier %s.</translation>
    </message>
    <message>
        <source>Folder %s; the default device, as no real writer is attached.</source>
        <translation>Dossier %s ; le périphérique par défaut, car aucun graveur réel n&apos;est branché.</translation>
    </message>
    <message>
        <source>No folder yet at %s (qz virtual create makes it).</source>
        <translation>Pas encore de dossier %s (qz virtual create le crée).</translation>
    </message>
    <message>
        <source>Folder %s, served by the writer firmware in the emulated controller.</source>
        <translation>Dossier %s, servi par le micrologiciel du graveur dans le contrôleur émulé.</translation>
    </message>
    <message>
        <source>Writer: %s</source>
        <translation>Graveur : %s</translation>
    </message>
    <message>
        <source>The writer to work on</source>
        <translation>Le graveur sur lequel travailler</translation>
    </message>
    <message>
        <source>The list holds games or changes not yet written to this cartridge. Choosing another writer drops them from the list. Choose %s?</source>
        <translation>La liste contient des jeux ou des modifications pas encore écrits sur cette cartouche. Choisir un autre graveur les retire de la liste. Choisir %s ?</translation>
    </message>
</context>
</TS>
