<#
.SYNOPSIS
  Imports into Active Directory the accounts Tirolan wrote with "Exporter pour… > Active Directory"
  (or tirolan-cli --exporter-comptes ad=FICHIER): the accounts file, its -groupes and -desactiver
  neighbours.

.DESCRIPTION
  Run on a domain controller or a machine with the ActiveDirectory module (RSAT), as a user allowed
  to create accounts in the units named in the Path column:
      .\Importer-ComptesAD.ps1 -Fichier .\comptes-ad-2026-09-01.csv
  Accounts that do not exist yet are created (New-ADUser), the others are updated, enabled again,
  moved to their unit and, when the file gives one, given the new password. Group memberships are
  added or removed as the -groupes file says (missing groups are created in OU=Groupes). The accounts
  of the -desactiver file are disabled and moved to their unit (OU=Anciens): never deleted.
  -WhatIf shows what would be done. Delete the three files once imported: they hold passwords.
#>
[CmdletBinding(SupportsShouldProcess = $true)]
param(
    [Parameter(Mandatory = $true)][string]$Fichier,
    # Where missing groups are made; by default OU=Groupes beside the accounts' units.
    [string]$UniteGroupes
)
$ErrorActionPreference = 'Stop'
Import-Module ActiveDirectory

$dossier = Split-Path -Parent (Resolve-Path $Fichier)
$base = [System.IO.Path]::GetFileNameWithoutExtension($Fichier)
$groupes = Join-Path $dossier ($base + '-groupes.csv')
$desactiver = Join-Path $dossier ($base + '-desactiver.csv')

function Assure-Unite([string]$chemin) {
    # "OU=Eleves,DC=college,DC=fr": the unit is made when it is missing.
    if (-not (Get-ADOrganizationalUnit -Filter "DistinguishedName -eq '$chemin'" -ErrorAction SilentlyContinue)) {
        $nom, $parent = $chemin -split ',', 2
        New-ADOrganizationalUnit -Name ($nom -replace '^OU=', '') -Path $parent
    }
}

foreach ($c in Import-Csv -Path $Fichier -Encoding UTF8) {
    Assure-Unite $c.Path
    $existant = Get-ADUser -Filter "SamAccountName -eq '$($c.SamAccountName)'" -ErrorAction SilentlyContinue
    if (-not $existant) {
        $mdp = ConvertTo-SecureString $c.AccountPassword -AsPlainText -Force
        New-ADUser -SamAccountName $c.SamAccountName -UserPrincipalName $c.UserPrincipalName `
            -GivenName $c.GivenName -Surname $c.Surname -DisplayName $c.DisplayName -Name $c.Name `
            -Path $c.Path -EmployeeID $c.EmployeeID -Description $c.Description -AccountPassword $mdp `
            -Enabled ([bool]::Parse($c.Enabled)) -ChangePasswordAtLogon ([bool]::Parse($c.ChangePasswordAtLogon))
        continue
    }
    Set-ADUser -Identity $existant -GivenName $c.GivenName -Surname $c.Surname -DisplayName $c.DisplayName `
        -EmployeeID $c.EmployeeID -Description $c.Description -Enabled $true
    if ($c.UserPrincipalName) { Set-ADUser -Identity $existant -UserPrincipalName $c.UserPrincipalName }
    if ($c.AccountPassword) {
        Set-ADAccountPassword -Identity $existant -Reset -NewPassword (ConvertTo-SecureString $c.AccountPassword -AsPlainText -Force)
        Set-ADUser -Identity $existant -ChangePasswordAtLogon $true
    }
    if ($existant.DistinguishedName -notlike "*,$($c.Path)") { Move-ADObject -Identity $existant -TargetPath $c.Path }
}

if (Test-Path $groupes) {
    $unite = $UniteGroupes
    foreach ($g in Import-Csv -Path $groupes -Encoding UTF8) {
        if (-not (Get-ADGroup -Filter "Name -eq '$($g.Group)'" -ErrorAction SilentlyContinue)) {
            if (-not $unite) {
                $chemins = @(Import-Csv -Path $Fichier -Encoding UTF8)
                if (Test-Path $desactiver) { $chemins += @(Import-Csv -Path $desactiver -Encoding UTF8) }
                $premier = ($chemins | Where-Object { $_.Path } | Select-Object -First 1).Path
                if (-not $premier) { throw "Donnez -UniteGroupes : aucun chemin d'unité dans les fichiers." }
                $unite = 'OU=Groupes,' + ($premier -split ',', 2)[1]
            }
            Assure-Unite $unite
            New-ADGroup -Name $g.Group -GroupScope Global -Path $unite
        }
        if ($g.Action -eq 'Remove') { Remove-ADGroupMember -Identity $g.Group -Members $g.Member -Confirm:$false }
        else { Add-ADGroupMember -Identity $g.Group -Members $g.Member }
    }
}

if (Test-Path $desactiver) {
    foreach ($d in Import-Csv -Path $desactiver -Encoding UTF8) {
        $u = Get-ADUser -Identity $d.SamAccountName
        Disable-ADAccount -Identity $u
        Assure-Unite $d.Path
        Move-ADObject -Identity $u -TargetPath $d.Path
    }
}
